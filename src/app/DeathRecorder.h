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
        : target_(observer), players_(inPlay), seatOfPlayer_(seats) {
        engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
        const std::pair<const char*, Simulator::DeathCause> causes[] = {
            {zeltrix::EVENT_PLAYER_HITS_SELF, Simulator::DeathCause::Own},
            {zeltrix::EVENT_PLAYER_HITS_OTHER_PLAYER, Simulator::DeathCause::Other},
            {zeltrix::EVENT_PLAYER_HITS_WALL, Simulator::DeathCause::Wall},
            {zeltrix::EVENT_PLAYER_HITS_HEAD_HEAD, Simulator::DeathCause::HeadOn},
        };
        for (const auto& [event, cause] : causes) {
            centre->addObserver(
                target_, [this, cause = cause](engine::Ref*) { pending_ = cause; }, event);
        }
        centre->addObserver(
            target_, [this](engine::Ref*) { noteOuts(); }, zeltrix::EVENT_PLAYER_GAINED_POINT);
    }
    DeathRecorder(const DeathRecorder&) = delete;
    DeathRecorder& operator=(const DeathRecorder&) = delete;
    ~DeathRecorder() { engine::NotificationCenter::getInstance()->removeAllObservers(target_); }

    void startRound(Simulator::Round& round) {
        current_ = &round;
        playing_.assign(players_.size(), true);
    }
    // The round's time at the end of the frame being stepped.
    void setSecond(double second) { now_ = second; }

private:
    void noteOuts() {
        if (current_ == nullptr) {
            return;
        }
        for (std::size_t i = 0; i < players_.size(); ++i) {
            if (playing_[i] && !players_[i]->isPlaying()) {
                playing_[i] = false;
                current_->deaths.push_back(Simulator::Death{seatOfPlayer_[i], now_, pending_});
            }
        }
    }

    engine::Ref* target_;
    const zeltrix::PlayerList& players_;
    const std::vector<int>& seatOfPlayer_;
    std::vector<bool> playing_;
    Simulator::Round* current_ = nullptr;
    Simulator::DeathCause pending_ = Simulator::DeathCause::Own;
    double now_ = 0.0;
};

}  // namespace app
