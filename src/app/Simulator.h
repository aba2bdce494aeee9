#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/SimulateOptions.h"
#include "replay/MatchRecord.h"

namespace zeltrix {
class AIPlayer;
}

namespace app {

// Plays whole matches of CPU players with no window: the real match logic, power-up
// activator and CPU players in a scene on the headless director, stepped in frames of
// 1/60 s as fast as the machine allows (with threads, no faster than searches of a real
// 60 Hz game would finish: see waitForEverySearch). Each round starts as the match scene starts it:
// the logic places the players, and the round begins after the countdown, whose 4 s are
// skipped because nothing moves during them.
//
// With inline planning (the default) and a seed, a run is reproducible: the same options
// give the same matches. That holds for a run in a fresh process: the power-up placement
// keeps process-wide state between runs. Each match starts its random sequence from a seed
// drawn from the run's (MatchOrigin) and moves in fixed steps (MatchStepper), so with
// --record every match, threaded or not, leaves a record that replays it exactly.
//
// A match that does not end is stopped (SimulateOptions::maxRoundSeconds and maxRounds);
// such a match has no winner and is reported as stopped unfinished.
//
// Takes over the process-wide director, notification centre, grid and random generator
// while it runs (main thread).
class Simulator {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // How a player went out of a round.
    enum class DeathCause { Own, Other, Wall, HeadOn };
    struct Death {
        int seat = 0;         // 0..3
        double second = 0.0;  // into the round
        DeathCause cause = DeathCause::Own;
    };
    struct Round {
        double seconds = 0.0;
        std::vector<Death> deaths;  // in the order they came
    };

    struct MatchResult {
        int winnerSeat = -1;               // 0..3, -1 for none
        std::vector<unsigned> points;      // per seat, 0 for empty seats
        std::vector<double> roundSeconds;  // simulated length of each round
        std::vector<Round> rounds;         // the same rounds with their deaths
        double simulatedSeconds = 0.0;     // all rounds together
        bool capped = false;
    };

    explicit Simulator(SimulateOptions chosen);

    // With threads, each frame waits for the running searches as long as a real frame loop
    // at 60 Hz would have given them since they started (a search that takes longer than
    // that is missed by the frame, as in the game). Waiting for every search to finish
    // instead plays the game of a machine fast enough for every search, whatever this
    // machine's speed: for tests.
    void waitForEverySearch(bool wait) { unboundedSearchWait_ = wait; }

    // Seeds the generator, plays every match and keeps the results and the wall time.
    void run();
    // Plays one match with the generator as it stands.
    MatchResult playMatch();

    // The rounds as --json prints them: their seconds and deaths.
    static void writeJsonRounds(std::ostream& out, const std::vector<Round>& rounds);

    // The per-match lines and the summary; the wall-clock rate only when asked for, since
    // it is the one figure that differs between identical runs.
    void writeReport(std::ostream& out, bool includeWallClockRate) const;

    const std::vector<MatchResult>& getResults() const { return results_; }
    // One line per record that --record could not write.
    const std::vector<std::string>& getRecordErrors() const { return recordErrors_; }
    std::uint32_t getSeed() const { return seed_; }
    double getWallSeconds() const { return wallSeconds_; }
    double totalSimulatedSeconds() const;
    // Over every round of every match; 0 when no round was played.
    double meanRoundSeconds() const;
    double medianRoundSeconds() const;
    std::vector<unsigned> winsPerSeat() const;

private:
    void writeText(std::ostream& out, bool includeWallClockRate) const;
    // Before the next frame: waits for the searches a real frame would have seen finished.
    void awaitSearches(const std::vector<zeltrix::AIPlayer*>& cpus, std::vector<std::uint64_t>& startCounts,
                       std::vector<std::uint64_t>& startFrames, std::uint64_t frame) const;
    void writeJson(std::ostream& out, bool includeWallClockRate) const;
    std::vector<double> allRounds() const;
    // Into the record folder as match-NNNN.zxr, NNNN the match's number in the run.
    void writeRecord(const zeltrix::MatchRecord& record);

    SimulateOptions options_;
    std::uint32_t seed_ = 0;
    std::vector<MatchResult> results_;
    double wallSeconds_ = 0.0;
    std::vector<std::string> recordErrors_;
    bool unboundedSearchWait_ = false;
};

const char* deathCauseName(Simulator::DeathCause cause);

// `zeltrix simulate ARGS`: parses, runs, reports. 0 on success, 2 for bad options.
int runSimulateCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace app
