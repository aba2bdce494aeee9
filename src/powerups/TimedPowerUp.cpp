/*
 * Routes the two activation calls, exactly one of which acts for a given kind, into one shared
 * activation, and later ends what that activation began.
 */
#include "powerups/TimedPowerUp.h"

#include "model/PlayerModel.h"

namespace zeltrix {

TimedPowerUp::TimedPowerUp(const engine::Vec2& at, const Bounds& outline, Reach kindReach,
                           const TimedEffect& kindEffect)
    : PowerUp(at, outline), reach_(kindReach), effect_(kindEffect) {}

void TimedPowerUp::activateWithPlayer(PlayerPtr taker) {
    if (isForAllPlayers()) {
        return;
    }
    player_ = taker;
    activateOn(PlayerList{taker});
}

void TimedPowerUp::activateWithPlayers(const PlayerList& everyone) {
    if (isForAllPlayers()) {
        activateOn(everyone);
    }
}

void TimedPowerUp::activateOn(const PlayerList& players) {
    for (const PlayerPtr& p : players) {
        applyTo(*p);
    }
    affectedPlayers_ = players;
    timer_->start(effect_.duration());
    // Players, timer and state are set before the event goes out, so a handler that runs at once
    // finds the power-up already active.
    state_ = POWER_UP_ACTIVATED;
    postEvent(effect_.startedEvent);
}

void TimedPowerUp::deactivate() {
    for (const PlayerPtr& p : affectedPlayers_) {
        undoFor(*p);
    }
    endEffect(effect_.endedEvent);
}

}  // namespace zeltrix
