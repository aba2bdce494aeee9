#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Simulator.h"
#include "replay/MatchRecord.h"
#include "replay/ReplayVerifier.h"

namespace engine {
class Director;
}

namespace app {

// `zeltrix replay FILE [--verify] [--json] [window options]`.
//
// Every form first reads the record and replays it headless (ReplayVerifier): a record that
// cannot be read, is cut, corrupt, of another format version or build, or whose replay
// differs from it at some round end is refused with one line on stderr and exit code 1, so
// the window never shows a replay that is not the match. --verify stops there (exit 0, one
// line, or the rounds as JSON with --json); without it the window plays the record, and the
// remaining arguments are the game's window options.
class ReplayCommand {
public:
    static constexpr int kUsageExitCode = 2;

    struct Prepared {
        // Set when the command is over: its exit code. Otherwise the window plays `record`.
        std::optional<int> exitCode;
        std::optional<zeltrix::MatchRecord> record;
        std::vector<std::string> windowArguments;
    };

    // arguments: those after "replay".
    static Prepared prepare(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
    static std::string usage();

    // A verified (or differing) replay as one JSON object: "rounds" as simulate --json
    // writes them (seconds, deaths), "roundEnds" with each round end's check and points.
    static void writeJson(std::ostream& out, std::string_view path, const zeltrix::MatchRecord& record,
                          const zeltrix::ReplayVerifier::Result& result,
                          const std::vector<Simulator::Round>& rounds);
};

// Replaces the running scene with the replay of record; false when it cannot be made.
bool startReplay(const zeltrix::MatchRecord& record, engine::Director& director);

}  // namespace app
