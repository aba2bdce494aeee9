#include "powerups/ChangeControlsPowerUp.h"

#include "model/GameEvents.h"
#include "model/PlayerModel.h"

namespace zeltrix {

void ChangeControlsPowerUp::activateWithPlayers(const PlayerList& everyone) {
    for (const PlayerPtr& p : everyone) {
        p->changeDirectionReplaceFunction(Constants::replaceDirectionWithOppositeDirection);
        p->activateInverseControls();
    }
    state = POWER_UP_ACTIVATED;
    timer->start(Constants::changeControlsDuration());
    affectedPlayers = everyone;
    postEvent(EVENT_POWERUP_INVERSE_CONTROLS_STARTED);
}

void ChangeControlsPowerUp::deactivate() {
    for (const PlayerPtr& p : affectedPlayers) {
        p->changeDirectionReplaceFunction(Constants::replaceDirectionWithIdentity);
        p->deactivateInverseControls();
    }
    state = POWER_UP_DEACTIVATED;
    timer->stop();
    postEvent(EVENT_POWERUP_INVERSE_CONTROLS_ENDED);
}

void ChangeControlsPowerUp::extendEffect() {}

}  // namespace zeltrix
