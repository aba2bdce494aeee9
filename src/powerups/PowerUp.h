#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Constants.h"
#include "model/PlayerList.h"
#include "model/Section.h"
#include "model/ZeltrixTimer.h"
#include "platform/engine/Vec2.h"

namespace zeltrix {

class PlayerModel;

enum PowerUpState : std::int32_t {
    POWER_UP_WAITING = 0,      // lies on the field; drawn; can be picked up
    POWER_UP_ACTIVATED = 1,    // picked up; its effect runs while its timer counts down
    POWER_UP_DEACTIVATED = 2,  // finished; its owner drops it
};

// One power-up: a position on the field, a pick-up outline, a state and a countdown.
//
// A kind acts only through the player model's operations and posts its own start and end
// events. The timer is owned by the power-up and calls it back (timerTimeIsOver) when the
// effect's time is over; it only counts while the power-up is activated. Once deactivated a
// power-up never leaves that state. Always held by shared pointers made from the concrete
// kind. Main thread only.
class PowerUp : public ZeltrixTimerDelegate {
public:
    using PlayerPtr = boost::shared_ptr<PlayerModel>;
    using Bounds = std::vector<boost::shared_ptr<Section>>;

    PowerUp(const engine::Vec2& at, const Bounds& outline);
    PowerUp(const PowerUp&) = delete;
    PowerUp& operator=(const PowerUp&) = delete;
    ~PowerUp() override = default;

    // Ends the effect (deactivate) and stops the timer.
    void timerTimeIsOver(ZeltrixTimer* timer) override;
    // Starts the effect of a single-player kind for that player; no-op for the other kinds.
    virtual void activateWithPlayer(PlayerPtr taker) = 0;
    // Starts the effect of a kind for all players on every listed player; no-op otherwise.
    virtual void activateWithPlayers(const PlayerList& everyone) = 0;
    // Advances the timer, only while activated.
    virtual void update(float seconds);
    // Undoes the kind's effect as far as the kind does, posts its end event, deactivated.
    virtual void deactivate() = 0;
    // Consumes the power-up without effect: off the grid, deactivated. No event, no undo.
    virtual void instantDeactivate();
    // Lengthens (and for some kinds strengthens) a running effect.
    virtual void extendEffect() = 0;
    virtual const Bounds& powerUpBounds() const;
    // Round end: stops the timer and deactivates. Undoes nothing, posts nothing, grid untouched.
    virtual void stopPowerUpWaiting();
    virtual bool isForAllPlayers() const = 0;
    virtual bool isDeactivated() const;
    virtual bool isWaiting() const;
    virtual bool isActivated() const;
    // Whether this power-up was activated by that very player object.
    virtual bool isActivatedWithSamePlayer(PlayerPtr other) const;
    virtual PowerUpType getType() const = 0;
    // The kind's key: "powerup_speed", "powerup_invincible", ...
    virtual std::string getPowerupName() const;
    // Restarts the timer with its remaining time plus seconds.
    virtual void extendEffectDurationBy(float seconds);

    const engine::Vec2& getPosition() const { return position_; }
    PowerUpState getState() const { return state_; }
    // The player who activated a single-player kind; empty otherwise.
    const PlayerPtr& getPlayer() const { return player_; }
    const ZeltrixTimer& getTimer() const { return *timer_; }

protected:
    // Posts a game event, without an object.
    static void postEvent(const char* name);
    // Deactivated, the timer stopped; then endedEvent is posted unless it is null.
    void endEffect(const char* endedEvent);

    engine::Vec2 position_;
    PlayerPtr player_;
    Bounds bounds_;
    PowerUpState state_;
    boost::shared_ptr<ZeltrixTimer> timer_;
};

}  // namespace zeltrix
