#include "powerups/JustCurvesPowerUp.h"

#include "model/GameEvents.h"
#include "model/PlayerModel.h"

namespace zeltrix {

void JustCurvesPowerUp::activateWithPlayers(const PlayerList& everyone) {
    for (const PlayerPtr& p : everyone) {
        p->changeDirectionReplaceFunction(Constants::replaceDirectionWithJustCurves);
    }
    state = POWER_UP_ACTIVATED;
    timer->start(Constants::justCurvesDuration());
    affectedPlayers = everyone;
    postEvent(EVENT_POWERUP_JUST_CURVES_STARTED);
}

void JustCurvesPowerUp::deactivate() {
    for (const PlayerPtr& p : affectedPlayers) {
        p->changeDirectionReplaceFunction(Constants::replaceDirectionWithIdentity);
    }
    state = POWER_UP_DEACTIVATED;
    timer->stop();
    postEvent(EVENT_POWERUP_JUST_CURVES_ENDED);
}

void JustCurvesPowerUp::extendEffect() {
    extendEffectDurationBy(Constants::justCurvesDuration());
}

}  // namespace zeltrix
