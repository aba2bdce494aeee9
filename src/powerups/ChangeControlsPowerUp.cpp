/*
 * Turns the controls round by two changes to each affected player: the direction replace function
 * and the inverse-controls state.
 */
#include "powerups/ChangeControlsPowerUp.h"

#include "model/GameEvents.h"
#include "model/PlayerModel.h"

namespace zeltrix {

ChangeControlsPowerUp::ChangeControlsPowerUp(const engine::Vec2& at, const Bounds& outline)
    : TimedPowerUp(at, outline, Reach::EveryPlayer,
                   {&Constants::changeControlsDuration, EVENT_POWERUP_INVERSE_CONTROLS_STARTED,
                    EVENT_POWERUP_INVERSE_CONTROLS_ENDED}) {}

void ChangeControlsPowerUp::applyTo(PlayerModel& affected) {
    affected.changeDirectionReplaceFunction(Constants::replaceDirectionWithOppositeDirection);
    affected.activateInverseControls();
}

// Must mirror applyTo() call for call; with one left out, half of the effect would outlast the
// timer.
void ChangeControlsPowerUp::undoFor(PlayerModel& affected) {
    affected.changeDirectionReplaceFunction(Constants::replaceDirectionWithIdentity);
    affected.deactivateInverseControls();
}

}  // namespace zeltrix
