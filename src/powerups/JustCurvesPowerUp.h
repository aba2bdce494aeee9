#pragma once

#include "powerups/TimedPowerUp.h"

namespace zeltrix {

// Every player can only turn for Constants::justCurvesDuration(); any player's pick-up while
// one runs lengthens it by that time. Its end installs the identity replace function in every
// affected player, also over one a change-controls power-up installed later.
class JustCurvesPowerUp : public TimedPowerUp {
public:
    JustCurvesPowerUp(const engine::Vec2& at, const Bounds& outline);

    void extendEffect() override;
    PowerUpType getType() const override { return POWER_UP_JUST_CURVES; }

protected:
    void applyTo(PlayerModel& affected) override;
    void undoFor(PlayerModel& affected) override;
};

}  // namespace zeltrix
