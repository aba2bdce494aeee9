/*
 * Runs the common course of a timed effect: both activation methods lead to activateOn, and
 * deactivate later works on the player list stored there.
 */
#include "powerups/TimedPowerUp.h"

#include "model/PlayerModel.h"

namespace zeltrix {

TimedPowerUp::TimedPowerUp(const engine::Vec2& at, const Bounds& outline, Reach kindReach,
                           const TimedEffect& kindEffect)
    : PowerUp(at, outline), reach(kindReach), effect(kindEffect) {}

void TimedPowerUp::activateWithPlayer(PlayerPtr taker) {
    if (isForAllPlayers()) {
        return;
    }
    player = taker;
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
    affectedPlayers = players;
    timer->start(effect.duration());
    state = POWER_UP_ACTIVATED;
    // Posted last, so listeners already find the effect applied, the timer started and the state
    // activated.
    postEvent(effect.startedEvent);
}

void TimedPowerUp::deactivate() {
    // The list is empty if the power-up was never activated, so nothing is undone then.
    for (const PlayerPtr& p : affectedPlayers) {
        undoFor(*p);
    }
    endEffect(effect.endedEvent);
}

}  // namespace zeltrix
