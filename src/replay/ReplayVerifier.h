#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/PlayerList.h"
#include "replay/MatchRecord.h"

namespace engine {
class Ref;
}

namespace zeltrix {

// Follows a replay for a report of its own (zeltrix replay --json writes the deaths).
class ReplayWatcher {
public:
    virtual ~ReplayWatcher() = default;
    // The match is built: the scene that observes its events, and its players.
    virtual void matchBuilt(engine::Ref& scene, const PlayerList& players) = 0;
    virtual void roundStarts(std::size_t round) = 0;
    // Before each frame of a round; `second` is the round's time once the frame has run.
    virtual void frameStarts(double second) = 0;
    // Before the scene goes.
    virtual void matchEnds() = 0;
};

// Plays a record again with no window and no search: the real match logic and power-ups on
// the headless director, each player steered as recorded, one step per frame, and compares
// the state hash at every round end with the recorded one. It stops at the first round
// that differs (in its hash or in the step it ended in): from there on the record no longer
// tells what happened.
//
// Takes over the process-wide director, notification centre, grid, random generator and
// power-up strip while it runs (main thread), as the simulator does.
class ReplayVerifier {
public:
    struct Round {
        std::size_t recordedSteps = 0;
        std::size_t replayedSteps = 0;  // up to one past the recorded length
        bool matches = false;
        std::array<unsigned, 4> points{};  // per seat after the round, 0 for empty seats
    };
    struct Result {
        std::vector<Round> rounds;  // those replayed: up to and including the first differing
        std::optional<std::size_t> firstDifferingRound;  // from 0
        int winnerSeat = -1;                             // 0..3 when the replay gave one
        bool verified() const { return !firstDifferingRound.has_value(); }
    };

    static Result verify(const MatchRecord& record, ReplayWatcher* watcher = nullptr);
};

}  // namespace zeltrix
