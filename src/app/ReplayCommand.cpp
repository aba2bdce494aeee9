/*
 * Turns the arguments of a replay run into either a finished command with an exit code or a record
 * ready for the window. ReplayCommand::prepare() sorts the arguments, loads the record and runs
 * the verifier with a RoundReport listening, then prints, refuses or hands the record over. The
 * report gathers each round's deaths and length during that run, and the JSON output is what reads
 * them. startReplay() is a separate step that takes a record and swaps the running scene.
 */
#include "app/ReplayCommand.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>

#include "app/DeathRecorder.h"
#include "app/OptionTable.h"
#include "app/SeatNames.h"
#include "app/Simulator.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "replay/FixedStepClock.h"
#include "replay/MatchRecordFile.h"
#include "scene/CurveGameScene.h"

namespace app {

namespace {

struct ReplayArguments {
    std::string path;
    bool verify = false;
    bool json = false;
};

// One table serves recognition, parsing and the usage text, so a new row is at once taken for the
// replay's own option and no longer passed on to the window.
const OptionTable<ReplayArguments>& optionTable() {
    static const OptionTable<ReplayArguments> table{
        {"--help", "-h", "", "show this help and exit", noEffect<ReplayArguments>},
        {"--verify", "", "",
         "replay it headless only: exit 0 when every round end matches the record,\n1 naming the first "
         "round that differs",
         setsFlag<ReplayArguments>(&ReplayArguments::verify)},
        {"--json", "", "", "with --verify: print the rounds as JSON",
         setsFlag<ReplayArguments>(&ReplayArguments::json)},
    };
    return table;
}

// Compares only the part before '=', so "--json=x" still counts as the replay's own option and is
// left to parseOptions() to judge. Without a '=' find() gives npos and substr() takes the whole
// argument.
bool isReplayOption(std::string_view argument) {
    const std::string_view name = argument.substr(0, argument.find('='));
    const auto& table = optionTable();
    return std::any_of(table.begin(), table.end(),
                       [name](const auto& row) { return row.name == name || row.shortName == name; });
}

struct Parsed {
    ReplayArguments arguments;
    bool help = false;
    std::vector<std::string> window;  // everything else: the game's window options
    std::string error;
};

// FILE is the first argument that is no option; the replay's own options may come anywhere.
Parsed parseArguments(const std::vector<std::string>& all) {
    Parsed parsed;
    // These views point into the strings of `all`, which is why the loop takes each argument by
    // reference: a copy would be gone before parseOptions() reads them.
    std::vector<std::string_view> own;
    for (const std::string& argument : all) {
        if (isReplayOption(argument)) {
            own.emplace_back(argument);
        } else if (parsed.arguments.path.empty() && !argument.starts_with("-")) {
            // Once the path is set, later plain arguments go to the window list. In "FILE --x 5"
            // the 5 is a window argument, but in "--x 5 FILE" the 5 would be taken as FILE, so a
            // value written apart from its option has to follow FILE.
            parsed.arguments.path = argument;
        } else {
            parsed.window.push_back(argument);
        }
    }
    const OptionParse parse = parseOptions(optionTable(), own, parsed.arguments);
    parsed.help = parse.has("--help");
    if (!parse.ok()) {
        // The order decides which message wins: a parse error comes first, then help, so that
        // "--help" alone does not complain about a missing FILE.
        parsed.error = parse.error;
    } else if (parsed.help) {
        return parsed;
    } else if (parsed.arguments.path.empty()) {
        parsed.error = "which record? give a FILE";
    } else if (parsed.arguments.json && !parsed.arguments.verify) {
        parsed.error = "--json goes with --verify";
    } else if (parsed.arguments.verify && !parsed.window.empty()) {
        parsed.error = "--verify opens no window: unexpected '" + parsed.window.front() + "'";
    }
    return parsed;
}

// The rounds as the simulator reports them, their deaths written down as they happen.
class RoundReport : public zeltrix::ReplayWatcher {
public:
    // Lists the filled seats in order for the death recorder: seats human, none, easy, none give
    // {0, 2}, so the second player sits in seat index 2.
    explicit RoundReport(const zeltrix::MatchRecord& record) {
        for (int seat = 0; seat < 4; ++seat) {
            if (record.seats[seat] != zeltrix::PLAYER_TYPE_NONE) {
                seatOfPlayer_.push_back(seat);
            }
        }
    }
    void matchBuilt(engine::Ref& scene, const zeltrix::PlayerList& players) override {
        // The recorder is bound to this scene and its players, so it is made here. Round and frame
        // calls use it without a check and must come between matchBuilt() and matchEnds().
        deaths_ = std::make_unique<DeathRecorder>(&scene, players, seatOfPlayer_);
    }
    void roundStarts(std::size_t) override {
        // A round's length is known only when the next one starts or the match ends; it is the
        // second of the last frame that started.
        if (!rounds.empty()) {
            rounds.back().seconds = last_;
        }
        rounds.emplace_back();
        // Growing the vector may move the earlier rounds, so the recorder is handed the new round
        // only after emplace_back().
        deaths_->startRound(rounds.back());
    }
    void frameStarts(double second) override {
        last_ = second;
        deaths_->setSecond(second);
    }
    // Closes the last round, which has no successor to do it, and drops the recorder together with
    // its tie to the scene.
    void matchEnds() override {
        if (!rounds.empty()) {
            rounds.back().seconds = last_;
        }
        deaths_.reset();
    }

    std::vector<Simulator::Round> rounds;

private:
    std::vector<int> seatOfPlayer_;
    std::unique_ptr<DeathRecorder> deaths_;
    double last_ = 0.0;
};

// Formats apart from the stream, whose own precision settings stay as they are: fixed(1.5, 4)
// gives "1.5000".
std::string fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

}  // namespace

std::string ReplayCommand::usage() {
    return "usage: zeltrix replay FILE [--verify [--json]] [window options of zeltrix]\n"
           "Plays a match record in the window: Space pauses, Right doubles the speed (up to 8x),\n"
           "Left halves it, Escape leaves.\n" +
           optionUsage(optionTable());
}

ReplayCommand::Prepared ReplayCommand::prepare(const std::vector<std::string>& arguments, std::ostream& out,
                                               std::ostream& err) {
    Prepared prepared;
    const Parsed parsed = parseArguments(arguments);
    if (!parsed.error.empty()) {
        err << badOptionMessage("zeltrix replay", parsed.error);
        // Wrong usage ends with 2, a record that fails to load or differs ends with 1, so a script
        // can tell the two apart.
        prepared.exitCode = kUsageExitCode;
        return prepared;
    }
    if (parsed.help) {
        out << usage();
        prepared.exitCode = 0;
        return prepared;
    }
    const ReplayArguments& options = parsed.arguments;
    zeltrix::MatchRecordFile::Loaded loaded = zeltrix::MatchRecordFile::load(options.path);
    if (!loaded.record) {
        err << "zeltrix replay: " << options.path << ": " << loaded.error << "\n";
        prepared.exitCode = 1;
        return prepared;
    }
    RoundReport report(*loaded.record);
    const zeltrix::ReplayVerifier::Result result = zeltrix::ReplayVerifier::verify(*loaded.record, &report);
    // Written before the verdict is acted on, so a differing replay still prints its rounds to
    // `out` while the complaint goes to `err`.
    if (options.json) {
        writeJson(out, options.path, *loaded.record, result, report.rounds);
    }
    if (!result.verified()) {
        // Rounds are counted from 0 inside and from 1 in messages and JSON. Reading the optional
        // here relies on it being set whenever verified() is false.
        err << "zeltrix replay: " << options.path << ": round " << (*result.firstDifferingRound + 1)
            << " differs from the record\n";
        prepared.exitCode = 1;
        return prepared;
    }
    if (options.verify) {
        if (!options.json) {
            out << options.path << ": all " << result.rounds.size() << " round ends match\n";
        }
        prepared.exitCode = 0;
        return prepared;
    }
    // exitCode stays empty on this path, which tells the caller to open the window.
    prepared.record = std::move(loaded.record);
    prepared.windowArguments = parsed.window;
    return prepared;
}

void ReplayCommand::writeJson(std::ostream& out, std::string_view path, const zeltrix::MatchRecord& record,
                              const zeltrix::ReplayVerifier::Result& result,
                              const std::vector<Simulator::Round>& rounds) {
    out << "{\"file\":\"";
    for (char c : path) {
        // Quotes and backslashes are escaped, and control characters become spaces because JSON
        // allows none of them raw in a string. Without the cast, the bytes of UTF-8 letters would
        // be negative where char is signed, fall below 0x20 and turn into spaces too.
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out << ' ';
        } else {
            out << c;
        }
    }
    out << "\",\"seed\":" << record.seed << ",\"seats\":[";
    for (int seat = 0; seat < 4; ++seat) {
        out << (seat ? "," : "") << '"' << seatName(record.seats[seat]) << '"';
    }
    out << "],\"verified\":" << (result.verified() ? "true" : "false") << ",\"firstDifferingRound\":";
    if (result.firstDifferingRound) {
        out << (*result.firstDifferingRound + 1);
    } else {
        out << "null";
    }
    out << ",\"winnerSeat\":";
    // A negative seat means no winner and becomes null; seat index 0 is written as 1.
    if (result.winnerSeat >= 0) {
        out << (result.winnerSeat + 1);
    } else {
        out << "null";
    }
    out << ",\"rounds\":";
    Simulator::writeJsonRounds(out, rounds);
    out << ",\"roundEnds\":[";
    for (std::size_t r = 0; r < result.rounds.size(); ++r) {
        const zeltrix::ReplayVerifier::Round& round = result.rounds[r];
        // Seconds are worked out from the whole step count rather than summed step by step, so no
        // rounding error builds up over a long round.
        out << (r ? "," : "") << "{\"round\":" << (r + 1) << ",\"steps\":" << round.replayedSteps
            << ",\"seconds\":"
            << fixed(static_cast<double>(round.replayedSteps) * zeltrix::FixedStepClock::kStepSeconds, 4)
            << ",\"points\":[";
        for (int seat = 0; seat < 4; ++seat) {
            out << (seat ? "," : "") << round.points[seat];
        }
        out << "],\"matches\":" << (round.matches ? "true" : "false") << "}";
    }
    out << "]}\n";
}

bool startReplay(const zeltrix::MatchRecord& record, engine::Director& director) {
    zeltrix::CurveGameScene* replay = zeltrix::CurveGameScene::createReplay(record);
    // The scene is made before anything is touched, so on failure the running scene and its music
    // go on.
    if (replay == nullptr) {
        return false;
    }
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    director.replaceScene(replay);
    return true;
}

}  // namespace app
