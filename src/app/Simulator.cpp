/*
 * Plays whole matches between CPU players without drawing them and reports the results as text or
 * JSON. run() seeds the random generator once and calls playMatch() for each match; the report and
 * statistics methods then work from the collected results_ alone. Director, notification centre
 * and grid are shared by the process, so playMatch() renews them, and it takes its objects down in
 * a fixed order because nodes and searches read the players. Simulated time moves in fixed frames
 * as fast as the machine allows; with worker threads awaitSearches() ties it to real time.
 */
#include "app/Simulator.h"

#include <algorithm>
#include <boost/shared_ptr.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <random>

#include "ai/AIPlayer.h"
#include "ai/AIRenderHelper.h"
#include "ai/PlayerModelCreator.h"
#include "app/DeathRecorder.h"
#include "app/OptionTable.h"
#include "app/SeatNames.h"
#include "model/Constants.h"
#include "model/CurveGameLogic.h"
#include "model/GameEvents.h"
#include "model/Grid.h"
#include "model/PlayerList.h"
#include "model/PlayerModel.h"
#include "model/RandomSeed.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"
#include "powerups/PowerUpActivator.h"
#include "replay/MatchOrigin.h"
#include "replay/MatchRecordFile.h"
#include "replay/MatchRecorder.h"
#include "replay/MatchStepper.h"

namespace app {

namespace {

// Formats without touching the precision flags of the caller's stream: fixed(2.5, 2) gives "2.50".
// The buffer holds 63 characters and snprintf cuts anything longer.
std::string fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::uint32_t systemSeed() {
    std::random_device device;
    return device();
}

}  // namespace

Simulator::Simulator(SimulateOptions chosen) : options_(std::move(chosen)) {}

void Simulator::run() {
    // Kept for the report, so a run seeded by the system can be repeated with --seed. The matches
    // share one sequence: match 3 goes on with the numbers that matches 1 and 2 left.
    seed_ = options_.seed ? *options_.seed : systemSeed();
    zeltrix::RandomSeed::seedWith(seed_);
    // A default for players, so it has to be set before playMatch() creates any.
    zeltrix::AIPlayer::setDefaultPlanningMode(options_.threads ? zeltrix::PlanningMode::Threaded
                                                               : zeltrix::PlanningMode::Inline);
    // writeRecord() numbers its files by the size of this list, so a new run has to start with it
    // empty.
    results_.clear();
    // The matches are never drawn: pictures they cannot find are no news.
    engine::FileUtils& files = *engine::FileUtils::getInstance();
    // FileUtils is shared by the process, so the caller's setting is remembered and put back after
    // the last match.
    const bool reported = files.reportsMissing();
    files.setReportsMissing(false);
    // A steady clock, so a change of the system time cannot distort the rate. Writing the records
    // falls inside the measured time.
    const auto started = std::chrono::steady_clock::now();
    for (unsigned i = 0; i < options_.matches; ++i) {
        results_.push_back(playMatch());
    }
    files.setReportsMissing(reported);
    wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Plays one match to its winner or to a limit. The recorder and the players are declared outside
// the inner block on purpose: the stepper keeps a pointer to the recorder, and the scene's nodes
// read the players until the director is reset.
Simulator::MatchResult Simulator::playMatch() {
    engine::Director::resetInstance();
    engine::NotificationCenter::resetInstance();
    engine::Director* director = engine::Director::getInstance();
    // The match scene's design area on a 3:2 window.
    director->setDesignResolutionSize(480.0f, 320.0f);
    zeltrix::Grid* grid = zeltrix::Grid::sharedGrid().get();
    // Border costs are never reset by a round: start every match from a new grid.
    grid->restoreInitialState();

    MatchResult result;
    // Indexed by seat, not by player, so empty seats stay at 0.
    result.points.assign(4, 0);
    zeltrix::MatchRecorder recorder(zeltrix::MatchOrigin::begin(options_.seats, options_.pointsForVictory,
                                                                options_.speedSetting, options_.radiusSetting,
                                                                options_.powerUps));
    zeltrix::PlayerList players;
    // Empty seats leave no gap in `players`: with easy,none,hard,none players 0 and 1 sit in seats
    // 0 and 2. Both lists must grow together.
    std::vector<int> seatOfPlayer;
    {
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        director->runWithScene(scene.get());

        const float speed = zeltrix::Constants::playerSpeed(options_.speedSetting);
        const float radius = zeltrix::Constants::playerCurveRadius(options_.radiusSetting);
        for (int seat = 0; seat < 4; ++seat) {
            const auto number = static_cast<zeltrix::PlayerNumber>(seat);
            boost::shared_ptr<zeltrix::PlayerModel> player;
            if (options_.seats[seat] == zeltrix::PLAYER_TYPE_EASY_CPU) {
                player = zeltrix::PlayerModelCreator::createDefaultAIPlayer(number, speed, radius);
            } else if (options_.seats[seat] == zeltrix::PLAYER_TYPE_HARD_CPU) {
                // Only the hard player gets a helper. It is a node, so it is added to the scene,
                // which keeps it for the match.
                zeltrix::AIRenderHelper* helper = zeltrix::AIRenderHelper::create();
                player = zeltrix::PlayerModelCreator::createBetterPowerUpFindingAIPlayer(number, speed,
                                                                                         radius, helper);
                scene->addChild(helper);
            }
            // Null for a seat that is neither easy nor hard, which then takes no part in the
            // match.
            if (player) {
                players.push_back(player);
                seatOfPlayer.push_back(seat);
            }
        }
        // Built in the match scene's order: the activator (only with power-ups), then the logic.
        zeltrix::PowerUpActivator* activator = nullptr;
        if (!options_.powerUps.empty()) {
            activator = zeltrix::PowerUpActivator::create(players, options_.powerUps, nullptr);
            scene->addChild(activator, 0);
        }
        engine::RefPtr<zeltrix::CurveGameLogic> logic =
            zeltrix::CurveGameLogic::create(players, options_.pointsForVictory);
        scene->addChild(logic.get());
        // `activator` is null here when no power-ups were chosen.
        zeltrix::MatchStepper* stepper = zeltrix::MatchStepper::create(players, *logic, activator);
        stepper->setObserver(&recorder);
        scene->addChild(stepper);

        // Plain pointers: `players` owns the objects and outlives this block. The two lists below
        // use the same index as this one.
        std::vector<zeltrix::AIPlayer*> cpus;
        for (const auto& player : players) {
            if (auto* cpu = dynamic_cast<zeltrix::AIPlayer*>(player.get())) {
                cpus.push_back(cpu);
            }
        }
        std::vector<std::uint64_t> startCounts(cpus.size(), 0);
        std::vector<std::uint64_t> startFrames(cpus.size(), 0);
        // Counts over the whole match and is not reset by a round, so a search's age stays right
        // across a round's end.
        std::uint64_t frame = 0;
        DeathRecorder deaths(scene.get(), players, seatOfPlayer);

        while (logic->getState() != zeltrix::GAME_STATE_FINISHED) {
            // Checked before a round begins: with a limit of 1000 the 1000th round is still played
            // in full and the 1001st never starts.
            if (result.roundSeconds.size() >= options_.maxRounds) {
                result.capped = true;
                break;
            }
            logic->initializeNewRound();
            logic->startNewRound();
            result.rounds.emplace_back();
            // Has to follow each emplace_back: a growing vector may move its entries, so a
            // reference to an earlier one must not be used any more.
            deaths.startRound(result.rounds.back());
            double round = 0.0;
            // The time is tested before a frame, so a round stops at the first frame boundary at
            // or after the limit.
            while (logic->getState() == zeltrix::GAME_STATE_PLAYING && round < options_.maxRoundSeconds) {
                if (options_.threads) {
                    awaitSearches(cpus, startCounts, startFrames, frame);
                }
                // Set before the step, because deaths happen inside it. They get the time at the
                // end of their frame: one in the first frame is dated 1/60 s, not 0.
                deaths.setSecond(round + kFrameSeconds);
                director->stepFrame(kFrameSeconds);
                round += kFrameSeconds;
                ++frame;
            }
            result.roundSeconds.push_back(round);
            result.rounds.back().seconds = round;
            result.simulatedSeconds += round;
            // Still playing means that the time limit ended the loop. The cut round is already in
            // the results, so its seconds count in the totals.
            if (logic->getState() == zeltrix::GAME_STATE_PLAYING) {
                result.capped = true;
                break;
            }
        }
        // A capped match names no winner, even if someone leads on points; the points themselves
        // are copied below in either case.
        if (!result.capped) {
            const auto winner = logic->getWinner();
            for (std::size_t i = 0; i < players.size(); ++i) {
                if (winner && players[i].get() == winner.get()) {
                    result.winnerSeat = seatOfPlayer[i];
                }
            }
        }
        for (std::size_t i = 0; i < players.size(); ++i) {
            result.points[seatOfPlayer[i]] = players[i]->getPoints();
        }
    }
    // Searches still running read the grid and their players: let them end before the
    // scene and the director go. No frame runs from here on, so no new search can start.
    for (const auto& player : players) {
        if (auto* cpu = dynamic_cast<zeltrix::AIPlayer*>(player.get())) {
            cpu->waitForSearch();
        }
    }
    // The scene and its nodes go before the players they read.
    engine::Director::resetInstance();
    players.clear();
    engine::NotificationCenter::resetInstance();
    // Done once everything is torn down, but before run() adds this result, which the file's
    // number relies on.
    if (!options_.recordDirectory.empty()) {
        writeRecord(recorder.record());
    }
    return result;
}

// While the first match is being finished results_ is empty, which gives match-0001.zxr; numbers
// above 9999 simply get longer. A failure is only noted, so the remaining matches are still
// played.
void Simulator::writeRecord(const zeltrix::MatchRecord& record) {
    char name[32];
    std::snprintf(name, sizeof name, "match-%04zu.zxr", results_.size() + 1);
    std::error_code failure;
    // The overload with an error code does not throw, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(options_.recordDirectory, failure);
    const std::string path = (std::filesystem::path(options_.recordDirectory) / name).string();
    std::string error;
    // When the folder could not be made, saving is not tried, so the message comes from `failure`;
    // otherwise it is the text that save() gave.
    if (failure || !zeltrix::MatchRecordFile::save(path, record, error)) {
        recordErrors_.push_back(path + ": " + (failure ? failure.message() : error));
    }
}

// Gives each search as much real time as the game would. Simulated frames pass far faster than
// 1/60 s, so without this wait a search would seem to take many more frames than it does in play.
// One started in the step of frame 10 may run until 1/60 s after its start before frame 11 is
// stepped, and until 3/60 s, or 50 ms, before frame 13.
void Simulator::awaitSearches(const std::vector<zeltrix::AIPlayer*>& cpus,
                              std::vector<std::uint64_t>& startCounts,
                              std::vector<std::uint64_t>& startFrames, std::uint64_t frame) const {
    // A search that started in the step of frame s has until the step of frame s + n to be
    // seen, n real frames of 1/60 s after it started.
    const auto realFrame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(kFrameSeconds));
    for (std::size_t i = 0; i < cpus.size(); ++i) {
        zeltrix::AIPlayer& cpu = *cpus[i];
        // Compares counts instead of asking whether a search is running, so a new search is
        // noticed even when it follows another without a pause. It began in the step just done,
        // hence frame - 1.
        if (cpu.searchesStarted() != startCounts[i]) {
            startCounts[i] = cpu.searchesStarted();
            startFrames[i] = frame - 1;
        }
        if (!cpu.isSearchRunning()) {
            continue;
        }
        // Waits for the search to end however long it takes, instead of up to the deadline below.
        if (unboundedSearchWait_) {
            cpu.waitForSearch();
        } else {
            const auto framesSince = static_cast<std::int64_t>(frame - startFrames[i]);
            cpu.waitForSearchUntil(cpu.searchStartedAt() + realFrame * framesSince);
        }
    }
}

// These names are part of the JSON output. The switch has no default label, so compilers can warn
// when a cause is added without a name; the last return serves values outside the enum.
const char* deathCauseName(Simulator::DeathCause cause) {
    switch (cause) {
        case Simulator::DeathCause::Own:
            return "own";
        case Simulator::DeathCause::Other:
            return "other";
        case Simulator::DeathCause::Wall:
            return "wall";
        case Simulator::DeathCause::HeadOn:
            return "head-on";
    }
    return "own";
}

double Simulator::totalSimulatedSeconds() const {
    double total = 0.0;
    for (const MatchResult& match : results_) {
        total += match.simulatedSeconds;
    }
    return total;
}

// The rounds of all matches in the order played, including one cut off by the time limit, so mean
// and median count that one too.
std::vector<double> Simulator::allRounds() const {
    std::vector<double> rounds;
    for (const MatchResult& match : results_) {
        rounds.insert(rounds.end(), match.roundSeconds.begin(), match.roundSeconds.end());
    }
    return rounds;
}

// The mean over rounds, not over matches: matches with rounds of {10} and {20, 30} seconds give
// 20, not 17.5. 0 without rounds.
double Simulator::meanRoundSeconds() const {
    const std::vector<double> rounds = allRounds();
    if (rounds.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (double r : rounds) {
        sum += r;
    }
    return sum / static_cast<double>(rounds.size());
}

double Simulator::medianRoundSeconds() const {
    std::vector<double> rounds = allRounds();
    if (rounds.empty()) {
        return 0.0;
    }
    // Sorts a local copy, so results_ keeps its order. 10, 20, 30 gives 20; 10, 20, 30, 40 gives
    // (20 + 30) / 2 = 25. The check for an empty list above also protects the index middle - 1.
    std::sort(rounds.begin(), rounds.end());
    const std::size_t middle = rounds.size() / 2;
    return rounds.size() % 2 == 1 ? rounds[middle] : (rounds[middle - 1] + rounds[middle]) / 2.0;
}

// A match without a winner adds to no seat, so the sum can be smaller than the number of matches.
std::vector<unsigned> Simulator::winsPerSeat() const {
    std::vector<unsigned> wins(4, 0);
    for (const MatchResult& match : results_) {
        if (match.winnerSeat >= 0) {
            ++wins[static_cast<std::size_t>(match.winnerSeat)];
        }
    }
    return wins;
}

// The wall clock figures differ from run to run; leave them out when two reports are to be
// compared.
void Simulator::writeReport(std::ostream& out, bool includeWallClockRate) const {
    if (options_.json) {
        writeJson(out, includeWallClockRate);
    } else {
        writeText(out, includeWallClockRate);
    }
}

void Simulator::writeText(std::ostream& out, bool includeWallClockRate) const {
    out << "seed " << seed_ << "\n";
    for (std::size_t m = 0; m < results_.size(); ++m) {
        const MatchResult& match = results_[m];
        out << "match " << (m + 1) << ": ";
        // Tested before the winner, so an unfinished match is reported as such. Seats are printed
        // from 1, and empty ones are left out.
        if (match.capped) {
            out << "stopped unfinished after " << match.roundSeconds.size() << " rounds";
        } else if (match.winnerSeat >= 0) {
            out << "winner seat " << (match.winnerSeat + 1) << " ("
                << seatName(options_.seats[match.winnerSeat]) << ")";
        } else {
            out << "no winner";
        }
        out << ", points";
        for (int seat = 0; seat < 4; ++seat) {
            if (options_.seats[seat] != zeltrix::PLAYER_TYPE_NONE) {
                out << " " << (seat + 1) << ":" << match.points[seat];
            }
        }
        out << ", rounds " << match.roundSeconds.size() << ", simulated " << fixed(match.simulatedSeconds, 2)
            << " s\n";
    }
    const std::vector<unsigned> wins = winsPerSeat();
    out << "wins:";
    for (int seat = 0; seat < 4; ++seat) {
        if (options_.seats[seat] != zeltrix::PLAYER_TYPE_NONE) {
            out << " seat " << (seat + 1) << " (" << seatName(options_.seats[seat]) << ") " << wins[seat];
        }
    }
    std::size_t capped = 0;
    for (const MatchResult& match : results_) {
        capped += match.capped ? 1 : 0;
    }
    out << "\nrounds: " << allRounds().size() << ", mean " << fixed(meanRoundSeconds(), 2) << " s, median "
        << fixed(medianRoundSeconds(), 2) << " s\n";
    out << "simulated: " << fixed(totalSimulatedSeconds(), 2) << " s";
    if (capped > 0) {
        out << ", " << capped << " match(es) stopped unfinished";
    }
    out << "\n";
    if (includeWallClockRate) {
        // 1200 simulated seconds in 4 real ones give 300.0; a measured time of zero gives 0
        // instead of a division by zero.
        const double rate = wallSeconds_ > 0.0 ? totalSimulatedSeconds() / wallSeconds_ : 0.0;
        out << "rate: " << fixed(rate, 1) << " simulated seconds per wall second\n";
    }
}

// Unlike the text, the seat arrays here have four entries in each case, with empty seats included,
// so a reader can use the position as the seat.
void Simulator::writeJson(std::ostream& out, bool includeWallClockRate) const {
    out << "{\"seed\":" << seed_ << ",\"seats\":[";
    for (int seat = 0; seat < 4; ++seat) {
        out << (seat ? "," : "") << '"' << seatName(options_.seats[seat]) << '"';
    }
    out << "],\"matches\":[";
    std::size_t capped = 0;
    for (std::size_t m = 0; m < results_.size(); ++m) {
        const MatchResult& match = results_[m];
        capped += match.capped ? 1 : 0;
        out << (m ? "," : "") << "{\"match\":" << (m + 1) << ",\"winnerSeat\":";
        // Seats are numbered from 1 in the output; null stands for a match without a winner.
        if (match.winnerSeat >= 0) {
            out << (match.winnerSeat + 1);
        } else {
            out << "null";
        }
        out << ",\"points\":[";
        for (int seat = 0; seat < 4; ++seat) {
            out << (seat ? "," : "") << match.points[seat];
        }
        // "rounds" lists the rounds; their number, once under that name, is "roundCount".
        out << "],\"roundCount\":" << match.roundSeconds.size()
            << ",\"simulatedSeconds\":" << fixed(match.simulatedSeconds, 4)
            << ",\"capped\":" << (match.capped ? "true" : "false") << ",\"rounds\":";
        writeJsonRounds(out, match.rounds);
        out << "}";
    }
    out << "],\"summary\":{\"winsPerSeat\":[";
    const std::vector<unsigned> wins = winsPerSeat();
    for (int seat = 0; seat < 4; ++seat) {
        out << (seat ? "," : "") << wins[seat];
    }
    // In the summary "rounds" is a number, while inside a match the same name holds the list.
    out << "],\"rounds\":" << allRounds().size() << ",\"meanRoundSeconds\":" << fixed(meanRoundSeconds(), 4)
        << ",\"medianRoundSeconds\":" << fixed(medianRoundSeconds(), 4)
        << ",\"simulatedSeconds\":" << fixed(totalSimulatedSeconds(), 4) << ",\"cappedMatches\":" << capped;
    if (includeWallClockRate) {
        const double rate = wallSeconds_ > 0.0 ? totalSimulatedSeconds() / wallSeconds_ : 0.0;
        out << ",\"wallSeconds\":" << fixed(wallSeconds_, 4)
            << ",\"simulatedPerWallSecond\":" << fixed(rate, 2);
    }
    out << "}}\n";
}

// Works on the rounds passed in and not on results_, so a replay can write its rounds in the same
// form. No rounds give [], and a round without deaths has an empty "deaths" list. The cause names
// are fixed words that need no escaping.
void Simulator::writeJsonRounds(std::ostream& out, const std::vector<Round>& rounds) {
    out << "[";
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const Round& round = rounds[r];
        out << (r ? "," : "") << "{\"seconds\":" << fixed(round.seconds, 4) << ",\"deaths\":[";
        for (std::size_t d = 0; d < round.deaths.size(); ++d) {
            const Death& death = round.deaths[d];
            out << (d ? "," : "") << "{\"seat\":" << (death.seat + 1)
                << ",\"second\":" << fixed(death.second, 4) << ",\"cause\":\"" << deathCauseName(death.cause)
                << "\"}";
        }
        out << "]}";
    }
    out << "]";
}

// Returns 2 for bad arguments, 1 when a record could not be written and 0 otherwise. The report is
// written before the record failures, so its figures are not lost when saving failed.
int runSimulateCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const SimulateOptionsParser::Result parsed = SimulateOptionsParser::parse(arguments);
    if (!parsed.ok()) {
        err << badOptionMessage("zeltrix simulate", parsed.error);
        return SimulateOptionsParser::kUsageExitCode;
    }
    if (parsed.help) {
        out << SimulateOptionsParser::usage();
        return 0;
    }
    Simulator simulator(parsed.options);
    simulator.run();
    simulator.writeReport(out, true);
    for (const std::string& failure : simulator.getRecordErrors()) {
        err << "zeltrix simulate: cannot write the record " << failure << "\n";
    }
    return simulator.getRecordErrors().empty() ? 0 : 1;
}

}  // namespace app
