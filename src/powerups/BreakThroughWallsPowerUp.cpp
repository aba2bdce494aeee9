#include "powerups/BreakThroughWallsPowerUp.h"

#include "model/GameEvents.h"
#include "model/PlayerModel.h"

namespace zeltrix {

void BreakThroughWallsPowerUp::activateWithPlayers(const PlayerList& everyone) {
    for (const PlayerPtr& p : everyone) {
        p->enableBreakingThroughWalls();
    }
    affectedPlayers = everyone;
    state = POWER_UP_ACTIVATED;
    timer->start(Constants::changeControlsDuration());
    postEvent(EVENT_POWERUP_NO_WALLS);
}

void BreakThroughWallsPowerUp::deactivate() {
    state = POWER_UP_DEACTIVATED;
    timer->stop();
}

void BreakThroughWallsPowerUp::extendEffect() {}

}  // namespace zeltrix
