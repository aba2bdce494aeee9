#pragma once

#include "powerups/TimedPowerUp.h"

namespace zeltrix {

// Each pick-up flips every player's wall-breaking flag: the first opens the walls, the next
// closes them. The end of its Constants::changeControlsDuration() timer only takes the power-up
// out of play; the walls stay as they are until the next pick-up or the players' reset.
class BreakThroughWallsPowerUp : public TimedPowerUp {
public:
    BreakThroughWallsPowerUp(const engine::Vec2& at, const Bounds& outline);

    // Never lengthened: a second pick-up flips the walls back.
    void extendEffect() override {}
    PowerUpType getType() const override { return POWER_UP_BREAK_THROUGH_WALLS; }

protected:
    void applyTo(PlayerModel& affected) override;
    // The walls stay as they are.
    void undoFor(PlayerModel& /*affected*/) override {}
};

}  // namespace zeltrix
