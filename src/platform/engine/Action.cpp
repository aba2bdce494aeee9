/*
 * Keeps the target pointer, which subclasses test to see whether they have been stopped.
 */
#include "platform/engine/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

}  // namespace engine
