/*
 * Turns the stepper's callbacks into a growing MatchRecord. Before a step it notes who is playing,
 * after it each player's run is lengthened or a new one opened, and a round end moves the
 * collected round into the record. The calls must come in that order, and step 0 is what sets up
 * the buffers for a round.
 */
#include "replay/MatchRecorder.h"

#include "model/PlayerModel.h"

namespace zeltrix {

MatchRecorder::MatchRecorder(MatchRecord start) : record_(std::move(start)) {
    record_.rounds.clear();
    record_.finished = false;
}

void MatchRecorder::beforeStep(const PlayerList& players, std::size_t, std::size_t step) {
    if (step == 0) {
        current_ = RecordedRound{};
        current_.steering.assign(players.size(), {});
        lastDirection_.assign(players.size(), DIRECTION_STRAIGHT);
    }
    wasPlaying_.resize(players.size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Taken before the step because a player may go out during it; its direction in that last
        // step still counts.
        wasPlaying_[i] = players[i]->isPlaying();
    }
}

void MatchRecorder::afterStep(const PlayerList& players, std::size_t, std::size_t) {
    for (std::size_t i = 0; i < players.size() && i < current_.steering.size(); ++i) {
        if (wasPlaying_[i]) {
            const Direction moved = players[i]->getMoveDirection();
            lastDirection_[i] =
                moved == DIRECTION_LEFT || moved == DIRECTION_RIGHT ? moved : DIRECTION_STRAIGHT;
        }
        std::vector<SteeringRun>& runs = current_.steering[i];
        // Left, left, straight becomes two runs: left for 2 steps and straight for 1.
        if (!runs.empty() && runs.back().direction == lastDirection_[i]) {
            ++runs.back().steps;
        } else {
            runs.push_back(SteeringRun{lastDirection_[i], 1});
        }
    }
}

void MatchRecorder::roundEnded(std::size_t, std::size_t steps, std::uint64_t stateHash, bool matchFinished) {
    current_.steps = static_cast<std::uint32_t>(steps);
    current_.endHash = stateHash;
    record_.rounds.push_back(std::move(current_));
    // The move leaves current_ in an unspecified state, so it is set afresh.
    current_ = RecordedRound{};
    if (matchFinished) {
        record_.finished = true;
        if (onFinished_) {
            onFinished_(record_);
        }
    }
}

}  // namespace zeltrix
