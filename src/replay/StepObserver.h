#pragma once

#include <cstddef>
#include <cstdint>

#include "model/PlayerList.h"

namespace zeltrix {

// Told about every step of a running round, and about each round's end.
class StepObserver {
public:
    virtual ~StepObserver() = default;
    // Before step `step` (from 0) of round `round` moves anything.
    virtual void beforeStep(const PlayerList& players, std::size_t round, std::size_t step) = 0;
    // After that step, the match logic and the power-ups having moved.
    virtual void afterStep(const PlayerList& players, std::size_t round, std::size_t step) = 0;
    // The round ended in its last step, `steps` steps long; stateHash is MatchStateHash's.
    // matchFinished: that round gave the match its winner.
    virtual void roundEnded(std::size_t round, std::size_t steps, std::uint64_t stateHash,
                            bool matchFinished) = 0;
};

}  // namespace zeltrix
