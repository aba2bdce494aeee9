#include "app/ReplayCommand.h"

#include <cstdio>
#include <ostream>

#include "app/SeatNames.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "replay/FixedStepClock.h"
#include "replay/MatchRecordFile.h"
#include "scene/CurveGameScene.h"

namespace app {

namespace {

struct Arguments {
    std::string path;
    bool verify = false;
    bool json = false;
    bool help = false;
    std::vector<std::string> rest;
    std::string error;
};

Arguments parseArguments(const std::vector<std::string>& arguments) {
    Arguments parsed;
    for (const std::string& argument : arguments) {
        if (argument == "--verify") {
            parsed.verify = true;
        } else if (argument == "--json") {
            parsed.json = true;
        } else if (argument == "--help" || argument == "-h") {
            parsed.help = true;
        } else if (parsed.path.empty() && !argument.starts_with("-")) {
            parsed.path = argument;
        } else {
            parsed.rest.push_back(argument);
        }
    }
    if (!parsed.help && parsed.path.empty()) {
        parsed.error = "which record? give a FILE";
    } else if (parsed.json && !parsed.verify) {
        parsed.error = "--json goes with --verify";
    } else if (parsed.verify && !parsed.rest.empty()) {
        parsed.error = "unknown option '" + parsed.rest.front() + "'";
    }
    return parsed;
}

std::string fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

}  // namespace

std::string ReplayCommand::usage() {
    return "usage: zeltrix replay FILE [--verify [--json]] [window options]\n"
           "  plays a match record in the window: Space pauses, Right doubles the speed (up to 8x),\n"
           "  Left halves it, Escape leaves\n"
           "  --verify   replay it headless only: exit 0 when every round end matches the record,\n"
           "             1 naming the first round that differs\n"
           "  --json     with --verify: print the rounds as JSON\n";
}

ReplayCommand::Prepared ReplayCommand::prepare(const std::vector<std::string>& arguments, std::ostream& out,
                                               std::ostream& err) {
    Prepared prepared;
    const Arguments parsed = parseArguments(arguments);
    if (parsed.help) {
        out << usage();
        prepared.exitCode = 0;
        return prepared;
    }
    if (!parsed.error.empty()) {
        err << "zeltrix replay: " << parsed.error << "\n" << usage();
        prepared.exitCode = kUsageExitCode;
        return prepared;
    }
    zeltrix::MatchRecordFile::Loaded loaded = zeltrix::MatchRecordFile::load(parsed.path);
    if (!loaded.record) {
        err << "zeltrix replay: " << parsed.path << ": " << loaded.error << "\n";
        prepared.exitCode = 1;
        return prepared;
    }
    const zeltrix::ReplayVerifier::Result result = zeltrix::ReplayVerifier::verify(*loaded.record);
    if (parsed.json) {
        writeJson(out, parsed.path, *loaded.record, result);
    }
    if (!result.verified()) {
        err << "zeltrix replay: " << parsed.path << ": round " << (*result.firstDifferingRound + 1)
            << " differs from the record\n";
        prepared.exitCode = 1;
        return prepared;
    }
    if (parsed.verify) {
        if (!parsed.json) {
            out << parsed.path << ": all " << result.rounds.size() << " round ends match\n";
        }
        prepared.exitCode = 0;
        return prepared;
    }
    prepared.record = std::move(loaded.record);
    prepared.windowArguments = parsed.rest;
    return prepared;
}

void ReplayCommand::writeJson(std::ostream& out, std::string_view path, const zeltrix::MatchRecord& record,
                              const zeltrix::ReplayVerifier::Result& result) {
    out << "{\"file\":\"";
    for (char c : path) {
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
    if (result.winnerSeat >= 0) {
        out << (result.winnerSeat + 1);
    } else {
        out << "null";
    }
    out << ",\"rounds\":[";
    for (std::size_t r = 0; r < result.rounds.size(); ++r) {
        const zeltrix::ReplayVerifier::Round& round = result.rounds[r];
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
    if (replay == nullptr) {
        return false;
    }
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    director.replaceScene(replay);
    return true;
}

}  // namespace app
