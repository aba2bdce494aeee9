#pragma once

#include <functional>
#include <vector>

#include "replay/MatchRecord.h"
#include "replay/StepObserver.h"

namespace zeltrix {

// Writes down a match as it is played: after every step of a round, each player's
// direction as it moved in that step (what a key, a touch or a CPU's search made of it),
// and at each round end its length and state hash. A player out of the round keeps the
// direction it last moved with, so its runs stay long; it does not move, so nothing reads
// them. Attach it to the match's MatchStepper with a start filled in.
class MatchRecorder : public StepObserver {
public:
    // The start: build, seed, strip, design size, seats and options; no rounds.
    explicit MatchRecorder(MatchRecord start);

    void beforeStep(const PlayerList& players, std::size_t round, std::size_t step) override;
    void afterStep(const PlayerList& players, std::size_t round, std::size_t step) override;
    void roundEnded(std::size_t round, std::size_t steps, std::uint64_t stateHash,
                    bool matchFinished) override;

    // Called once, after the round that finished the match was written down.
    void setOnFinished(std::function<void(const MatchRecord&)> callback) {
        onFinished_ = std::move(callback);
    }

    // The rounds ended so far.
    const MatchRecord& record() const { return record_; }

private:
    MatchRecord record_;
    RecordedRound current_;
    std::vector<bool> wasPlaying_;
    std::vector<Direction> lastDirection_;
    std::function<void(const MatchRecord&)> onFinished_;
};

}  // namespace zeltrix
