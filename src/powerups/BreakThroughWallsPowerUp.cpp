/*
 * Supplies the wall effect to TimedPowerUp, on the change-controls duration; the null stands where
 * the sibling kinds name their end event, so none is posted.
 */
#include "powerups/BreakThroughWallsPowerUp.h"

#include "model/GameEvents.h"
#include "model/PlayerModel.h"

namespace zeltrix {

BreakThroughWallsPowerUp::BreakThroughWallsPowerUp(const engine::Vec2& at, const Bounds& outline)
    : TimedPowerUp(at, outline, Reach::EveryPlayer,
                   {&Constants::changeControlsDuration, EVENT_POWERUP_NO_WALLS, nullptr}) {}

void BreakThroughWallsPowerUp::applyTo(PlayerModel& affected) {
    affected.enableBreakingThroughWalls();
}

}  // namespace zeltrix
