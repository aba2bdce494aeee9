#pragma once

#include "powerups/TimedPowerUp.h"

namespace zeltrix {

// Left and right are swapped for every player for Constants::changeControlsDuration(). A second
// one taken meanwhile runs on its own timer; whichever ends first gives every affected player
// the identity replace function back.
class ChangeControlsPowerUp : public TimedPowerUp {
public:
    ChangeControlsPowerUp(const engine::Vec2& at, const Bounds& outline);

    // Never lengthened: a second pick-up runs on its own timer.
    void extendEffect() override {}
    PowerUpType getType() const override { return POWER_UP_CHANGE_CONTROLS; }

protected:
    void applyTo(PlayerModel& affected) override;
    void undoFor(PlayerModel& affected) override;
};

}  // namespace zeltrix
