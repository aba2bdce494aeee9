#pragma once

#include "powerups/PowerUp.h"

namespace zeltrix {

// A kind whose effect runs on the timer: on the player who takes it, or on every player of
// the match for a kind for all players. Activation applies the kind's effect to each of those
// players, keeps them and starts the timer; the end undoes the effect on the players kept.
class TimedPowerUp : public PowerUp {
public:
    // A single-player kind's activation; no-op for a kind for all players.
    void activateWithPlayer(PlayerPtr taker) override;
    // A kind for all players' activation; no-op for a single-player kind.
    void activateWithPlayers(const PlayerList& everyone) override;
    void deactivate() override;
    bool isForAllPlayers() const override { return reach_ == Reach::EveryPlayer; }

    // The players it was activated on, in the order it was given them.
    const PlayerList& getAffectedPlayers() const { return affectedPlayers_; }

protected:
    enum class Reach { Taker, EveryPlayer };
    // The kind's length, read when the effect starts, and its events.
    struct TimedEffect {
        float (*duration)();
        const char* startedEvent;
        const char* endedEvent;  // null: the end posts nothing
    };

    TimedPowerUp(const engine::Vec2& at, const Bounds& outline, Reach kindReach,
                 const TimedEffect& kindEffect);

    // The kind's effect on one player, and its undoing.
    virtual void applyTo(PlayerModel& affected) = 0;
    virtual void undoFor(PlayerModel& affected) = 0;

private:
    void activateOn(const PlayerList& players);

    Reach reach_;
    TimedEffect effect_;
    PlayerList affectedPlayers_;
};

}  // namespace zeltrix
