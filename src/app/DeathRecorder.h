#pragma once

#include <vector>

#include "app/Simulator.h"
#include "model/GameEvents.h"
#include "model/PlayerList.h"
#include "model/PlayerModel.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Ref.h"

namespace app {

// Writes down who goes out of a round, when and how, from the logic's events: an event that
// names the kind of hit comes before the point it gives, and the player it puts out has
// stopped playing by the time of that point.
// The observer is the one the events are registered for (the match's scene); the players
// and their seats are lent and must outlive the recorder. Used by the simulator and by
// zeltrix replay --json, which print rounds alike.
class DeathRecorder {
public:
    DeathRecorder(engine::Ref* observer, const zeltrix::PlayerList& inPlay, const std::vector<int>& seats)
        : target(observer), players(inPlay), seatOfPlayer(seats) {
        engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
        const std::pair<const char*, Simulator::DeathCause> causes[] = {
            {zeltrix::EVENT_PLAYER_HITS_SELF, Simulator::DeathCause::Own},
            {zeltrix::EVENT_PLAYER_HITS_OTHER_PLAYER, Simulator::DeathCause::Other},
            {zeltrix::EVENT_PLAYER_HITS_WALL, Simulator::DeathCause::Wall},
            {zeltrix::EVENT_PLAYER_HITS_HEAD_HEAD, Simulator::DeathCause::HeadOn},
        };
        for (const auto& [event, cause] : causes) {
            centre->addObserver(
                target, [this, cause = cause](engine::Ref*) { pending = cause; }, event);
        }
        centre->addObserver(
            target, [this](engine::Ref*) { noteOuts(); }, zeltrix::EVENT_PLAYER_GAINED_POINT);
    }
    DeathRecorder(const DeathRecorder&) = delete;
    DeathRecorder& operator=(const DeathRecorder&) = delete;
    ~DeathRecorder() { engine::NotificationCenter::getInstance()->removeAllObservers(target); }

    void startRound(Simulator::Round& round) {
        current = &round;
        playing.assign(players.size(), true);
    }
    // The round's time at the end of the frame being stepped.
    void setSecond(double second) { now = second; }

private:
    void noteOuts() {
        if (current == nullptr) {
            return;
        }
        for (std::size_t i = 0; i < players.size(); ++i) {
            if (playing[i] && !players[i]->isPlaying()) {
                playing[i] = false;
                current->deaths.push_back(Simulator::Death{seatOfPlayer[i], now, pending});
            }
        }
    }

    engine::Ref* target;
    const zeltrix::PlayerList& players;
    const std::vector<int>& seatOfPlayer;
    std::vector<bool> playing;
    Simulator::Round* current = nullptr;
    Simulator::DeathCause pending = Simulator::DeathCause::Own;
    double now = 0.0;
};

}  // namespace app
