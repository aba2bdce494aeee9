#include "powerups/InvinciblePowerUp.h"

#include "model/GameEvents.h"
#include "model/PlayerModel.h"

namespace zeltrix {

void InvinciblePowerUp::activateWithPlayer(PlayerPtr taker) {
    player = taker;
    player->enableInvincible();
    timer->start(Constants::invincibleDuration());
    state = POWER_UP_ACTIVATED;
    postEvent(EVENT_POWERUP_INVINCIBLE_STARTED);
}

void InvinciblePowerUp::deactivate() {
    timer->stop();
    if (player) {
        player->disableInvincible();
    }
    state = POWER_UP_DEACTIVATED;
    postEvent(EVENT_POWERUP_INVINCIBLE_ENDED);
}

void InvinciblePowerUp::extendEffect() {
    extendEffectDurationBy(Constants::invincibleDuration());
}

}  // namespace zeltrix
