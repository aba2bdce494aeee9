/*
 * Carries the state and countdown that the power-up kinds share. A new power-up waits with its
 * timer made but not advancing; once it is activated, update() feeds the timer, which calls back
 * when the time is over. The ways out differ in what they touch besides the state: the grid, the
 * timer or an end event.
 */
#include "powerups/PowerUp.h"

#include "model/Grid.h"
#include "model/PlayerModel.h"
#include "platform/engine/NotificationCenter.h"

namespace zeltrix {

PowerUp::PowerUp(const engine::Vec2& at, const Bounds& outline)
    : position_(at), bounds_(outline), state_(POWER_UP_WAITING), timer_(new ZeltrixTimer(*this)) {}

void PowerUp::timerTimeIsOver(ZeltrixTimer* /*timer*/) {
    deactivate();
    // What deactivate() does is up to the kind, so the timer is stopped here in any case.
    timer_->stop();
}

void PowerUp::update(float seconds) {
    if (state_ == POWER_UP_ACTIVATED) {
        timer_->update(seconds);
    }
}

void PowerUp::instantDeactivate() {
    // The grid is told only the position, so it must still be the one the power-up was entered
    // with.
    Grid::sharedGrid()->removePowerUpFromGrid(position_);
    state_ = POWER_UP_DEACTIVATED;
}

const PowerUp::Bounds& PowerUp::powerUpBounds() const {
    return bounds_;
}

void PowerUp::stopPowerUpWaiting() {
    timer_->stop();
    state_ = POWER_UP_DEACTIVATED;
}

bool PowerUp::isDeactivated() const {
    return state_ == POWER_UP_DEACTIVATED;
}

bool PowerUp::isWaiting() const {
    return state_ == POWER_UP_WAITING;
}

bool PowerUp::isActivated() const {
    return state_ == POWER_UP_ACTIVATED;
}

bool PowerUp::isActivatedWithSamePlayer(PlayerPtr other) const {
    return player_ && player_->sameAs(other);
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
        case POWER_UP_INVINCIBLE:
        default:
            return "powerup_invincible";
    }
}

void PowerUp::postEvent(const char* name) {
    engine::NotificationCenter::getInstance()->postNotification(name);
}

void PowerUp::endEffect(const char* endedEvent) {
    // The state changes before the event goes out, so an observer already finds the power-up
    // deactivated.
    state_ = POWER_UP_DEACTIVATED;
    timer_->stop();
    if (endedEvent != nullptr) {
        postEvent(endedEvent);
    }
}

void PowerUp::extendEffectDurationBy(float seconds) {
    // With 2 s left and 5 s added, the timer starts again with 7 s.
    timer_->start(timer_->getRemainingTime() + seconds);
}

}  // namespace zeltrix
