/*
 * Switches invincibility on and off for the one player who took the power-up, and lets a repeated
 * pick-up prolong it.
 */
#include "powerups/InvinciblePowerUp.h"

#include "model/GameEvents.h"
#include "model/PlayerModel.h"

namespace zeltrix {

InvinciblePowerUp::InvinciblePowerUp(const engine::Vec2& at, const Bounds& outline)
    : TimedPowerUp(at, outline, Reach::Taker,
                   {&Constants::invincibleDuration, EVENT_POWERUP_INVINCIBLE_STARTED,
                    EVENT_POWERUP_INVINCIBLE_ENDED}) {}

void InvinciblePowerUp::applyTo(PlayerModel& taker) {
    taker.enableInvincible();
}

void InvinciblePowerUp::undoFor(PlayerModel& taker) {
    taker.disableInvincible();
}

// Adds to the time left instead of restarting: with 2 seconds left and a duration of 5, 7 remain.
void InvinciblePowerUp::extendEffect() {
    extendEffectDurationBy(Constants::invincibleDuration());
}

}  // namespace zeltrix
