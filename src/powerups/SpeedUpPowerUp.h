#pragma once

#include "powerups/TimedPowerUp.h"

namespace zeltrix {

// Speeds its player up by Constants::playerSpeedUpFactor() for Constants::powerUpDuration().
// Taken again by the same player while running, it gains that time and the factor once more;
// at the end the player drops straight back to its base speed.
class SpeedUpPowerUp : public TimedPowerUp {
public:
    SpeedUpPowerUp(const engine::Vec2& at, const Bounds& outline);

    void extendEffect() override;
    PowerUpType getType() const override { return POWER_UP_SPEED_UP; }

protected:
    void applyTo(PlayerModel& taker) override;
    void undoFor(PlayerModel& taker) override;
};

}  // namespace zeltrix
