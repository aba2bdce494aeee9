#pragma once

#include "powerups/TimedPowerUp.h"

namespace zeltrix {

// Makes its player invincible for Constants::invincibleDuration(); taken again, it gains that time.
class InvinciblePowerUp : public TimedPowerUp {
public:
    InvinciblePowerUp(const engine::Vec2& at, const Bounds& outline);

    void extendEffect() override;
    PowerUpType getType() const override { return POWER_UP_INVINCIBLE; }

protected:
    void applyTo(PlayerModel& taker) override;
    void undoFor(PlayerModel& taker) override;
};

}  // namespace zeltrix
