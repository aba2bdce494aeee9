/*
 * Raises the taker's speed through the shared timed power-up, which is given the duration function
 * and both event names.
 */
#include "powerups/SpeedUpPowerUp.h"

#include "model/GameEvents.h"
#include "model/PlayerModel.h"

namespace zeltrix {

SpeedUpPowerUp::SpeedUpPowerUp(const engine::Vec2& at, const Bounds& outline)
    : TimedPowerUp(at, outline, Reach::Taker,
                   {&Constants::powerUpDuration, EVENT_POWERUP_SPEED_STARTED, EVENT_POWERUP_SPEED_ENDED}) {}

void SpeedUpPowerUp::applyTo(PlayerModel& taker) {
    taker.increasePlayerSpeedBy(Constants::playerSpeedUpFactor());
}

void SpeedUpPowerUp::undoFor(PlayerModel& taker) {
    taker.resetPlayerSpeed();
}

void SpeedUpPowerUp::extendEffect() {
    extendEffectDurationBy(Constants::powerUpDuration());
    // Before activation there is no player, and only the timer is changed. However often the
    // factor was added, one reset ends it.
    if (player_) {
        applyTo(*player_);
    }
}

}  // namespace zeltrix
