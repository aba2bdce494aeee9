#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"

namespace engine {

// One finger (or the mouse) from touch-down to touch-up. Locations are design points.
// Listeners may retain a touch to remember it beyond the callback.
class Touch : public Ref {
public:
    static Touch* create(int id, Vec2 location);

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // Moves the touch: the current location becomes the previous one.
    void moveTo(Vec2 location);

private:
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}
    int id_;
    Vec2 location_, previous_, start_;
};

}  // namespace engine
