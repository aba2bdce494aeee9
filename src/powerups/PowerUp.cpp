/*
 * Holds the state and countdown that the kinds of power-up share. A kind starts its effect in its
 * own activation; from then on update() feeds the timer, which calls timerTimeIsOver() and through
 * it the kind's deactivate(). Kinds finish through endEffect(), while instantDeactivate() and
 * stopPowerUpWaiting() reach the same final state without events.
 */
#include "powerups/PowerUp.h"

#include "model/Grid.h"
#include "model/PlayerModel.h"
#include "platform/engine/NotificationCenter.h"

namespace zeltrix {

PowerUp::PowerUp(const engine::Vec2& at, const Bounds& outline)
    : position(at), bounds(outline), state(POWER_UP_WAITING), timer(new ZeltrixTimer(*this)) {}

void PowerUp::timerTimeIsOver(ZeltrixTimer* /*timer*/) {
    deactivate();
    timer->stop();
}

void PowerUp::update(float seconds) {
    if (state == POWER_UP_ACTIVATED) {
        timer->update(seconds);
    }
}

// The grid is cleared by position, so this must still be the position the power-up was entered
// under.
void PowerUp::instantDeactivate() {
    Grid::sharedGrid()->removePowerUpFromGrid(position);
    state = POWER_UP_DEACTIVATED;
}

const PowerUp::Bounds& PowerUp::powerUpBounds() const {
    return bounds;
}

void PowerUp::stopPowerUpWaiting() {
    timer->stop();
    state = POWER_UP_DEACTIVATED;
}

bool PowerUp::isDeactivated() const {
    return state == POWER_UP_DEACTIVATED;
}

bool PowerUp::isWaiting() const {
    return state == POWER_UP_WAITING;
}

bool PowerUp::isActivated() const {
    return state == POWER_UP_ACTIVATED;
}

// False while no player is stored, as for a waiting power-up.
bool PowerUp::isActivatedWithSamePlayer(PlayerPtr other) const {
    return player && player->sameAs(other);
}

std::string PowerUp::getPowerupName() const {
    switch (getType()) {
        case POWER_UP_ADD_POINT:
            return "powerup_addpoint";
        case POWER_UP_SPEED_UP:
            return "powerup_speed";
        case POWER_UP_JUST_CURVES:
            return "powerup_justcurves";
        case POWER_UP_CHANGE_CONTROLS:
            return "powerup_inverse";
        case POWER_UP_BREAK_THROUGH_WALLS:
            return "powerup_breakthrough";
        // A new type needs its own case, or it silently gets the invincible key.
        case POWER_UP_INVINCIBLE:
        default:
            return "powerup_invincible";
    }
}

void PowerUp::postEvent(const char* name) {
    engine::NotificationCenter::getInstance()->postNotification(name);
}

void PowerUp::endEffect(const char* endedEvent) {
    // State and timer are settled before the event goes out, so its observers already see a
    // finished power-up.
    state = POWER_UP_DEACTIVATED;
    timer->stop();
    if (endedEvent != nullptr) {
        postEvent(endedEvent);
    }
}

// With 1.5 seconds left, adding 4 restarts the timer at 5.5.
void PowerUp::extendEffectDurationBy(float seconds) {
    timer->start(timer->getRemainingTime() + seconds);
}

}  // namespace zeltrix
