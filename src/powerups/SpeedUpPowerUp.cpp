#include "powerups/SpeedUpPowerUp.h"

#include "model/GameEvents.h"
#include "model/PlayerModel.h"

namespace zeltrix {

void SpeedUpPowerUp::activateWithPlayer(PlayerPtr taker) {
    player = taker;
    player->increasePlayerSpeedBy(Constants::playerSpeedUpFactor());
    timer->start(Constants::powerUpDuration());
    state = POWER_UP_ACTIVATED;
    postEvent(EVENT_POWERUP_SPEED_STARTED);
}

void SpeedUpPowerUp::deactivate() {
    if (player) {
        player->resetPlayerSpeed();
    }
    state = POWER_UP_DEACTIVATED;
    timer->stop();
    postEvent(EVENT_POWERUP_SPEED_ENDED);
}

void SpeedUpPowerUp::extendEffect() {
    extendEffectDurationBy(Constants::powerUpDuration());
    if (player) {
        player->increasePlayerSpeedBy(Constants::playerSpeedUpFactor());
    }
}

}  // namespace zeltrix
