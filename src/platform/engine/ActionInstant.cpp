#include "platform/engine/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    done_ = true;
    update(1.0f);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc;
    action->function_ = std::move(function);
    action->autorelease();
    return action;
}

void CallFunc::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    called_ = false;
}

void CallFunc::update(float t) {
    // Once per start; a stopped call-back never runs.
    if (!target_ || called_) {
        return;
    }
    called_ = true;
    if (function_) {
        auto function = function_;  // may stop and drop this action
        function();
    }
}

}  // namespace engine
