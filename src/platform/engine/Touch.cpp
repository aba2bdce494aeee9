/*
 * Creates autoreleased touches and shifts their locations.
 */
#include "platform/engine/Touch.h"

namespace engine {

Touch* Touch::create(int id, Vec2 location) {
    auto* touch = new Touch(id, location);
    touch->autorelease();
    return touch;
}

void Touch::moveTo(Vec2 location) {
    // Saved before the overwrite, or getDelta would give zero.
    previous_ = location_;
    location_ = location;
}

}  // namespace engine
