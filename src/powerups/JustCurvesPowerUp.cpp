/*
 * Restricts steering by swapping the direction replace function of each affected player, and
 * prolongs the running effect when another one is picked up.
 */
#include "powerups/JustCurvesPowerUp.h"

#include "model/GameEvents.h"
#include "model/PlayerModel.h"

namespace zeltrix {

JustCurvesPowerUp::JustCurvesPowerUp(const engine::Vec2& at, const Bounds& outline)
    : TimedPowerUp(at, outline, Reach::EveryPlayer,
                   {&Constants::justCurvesDuration, EVENT_POWERUP_JUST_CURVES_STARTED,
                    EVENT_POWERUP_JUST_CURVES_ENDED}) {}

void JustCurvesPowerUp::applyTo(PlayerModel& affected) {
    affected.changeDirectionReplaceFunction(Constants::replaceDirectionWithJustCurves);
}

// No earlier function is remembered, so the end installs identity whatever was in place.
void JustCurvesPowerUp::undoFor(PlayerModel& affected) {
    affected.changeDirectionReplaceFunction(Constants::replaceDirectionWithIdentity);
}

void JustCurvesPowerUp::extendEffect() {
    extendEffectDurationBy(Constants::justCurvesDuration());
}

}  // namespace zeltrix
