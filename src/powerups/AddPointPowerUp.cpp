/*
 * Has the player who took it add a point, ends the effect within the same call, and only then
 * posts its two events.
 */
#include "powerups/AddPointPowerUp.h"

#include "model/GameEvents.h"
#include "model/PlayerModel.h"

namespace zeltrix {

void AddPointPowerUp::activateWithPlayer(PlayerPtr taker) {
    player_ = taker;
    player_->addPointIfPlaying();
    deactivate();
    postEvent(EVENT_POWERUP_ADDPOINT);
    postEvent(EVENT_PLAYER_GAINED_POINT);
}

void AddPointPowerUp::deactivate() {
    endEffect(nullptr);
}

void AddPointPowerUp::extendEffect() {}

}  // namespace zeltrix
