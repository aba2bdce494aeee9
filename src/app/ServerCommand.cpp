/*
 * Hosts online matches with no window, from the argument list to the exit code. A table pairs each
 * option with a function that writes into ServerOptions or returns an error text, and parse() adds
 * the check that needs two options at once. run() sets up a headless director, opens the session,
 * fills the CPU seats, then loops over lobby wait, match and catch-up, stepping all of it through
 * one FramePacer. The director is shared by the whole process and is given the address of run()'s
 * local backend, so each return after that resets it first.
 */
#include "app/ServerCommand.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <ostream>
#include <thread>

#include "app/OnlineStart.h"
#include "app/OptionTable.h"
#include "app/SeatNames.h"
#include "app/SimulateOptions.h"
#include "menus/MatchLauncher.h"
#include "menus/OnlineSession.h"
#include "model/CurveGameLogic.h"
#include "model/RandomSeed.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"
#include "scene/CurveGameScene.h"

namespace app {

namespace {

using Seat = ServerOptions::Seat;
// The step given to the clock and the director. The frame counts below are in this unit: 120
// frames are 2 s and 600 are 10 s.
constexpr double kFrameSeconds = 1.0 / 60.0;
// After the winner, so the last steps and round ends reach the guests.
constexpr int kDrainFrames = 120;
// Between two matches, at most this long for every guest to hold the last step.
constexpr int kCatchUpFrames = 600;

// Returns an empty string on success, else the message for the user. Seats are written as they are
// read, so a list that fails halfway leaves `o` partly changed; the options count only when the
// parse had no error.
std::string parseSeats(ServerOptions& o, std::string_view text) {
    const std::vector<std::string> names = splitCommaList(text);
    // Empty items are kept by the split: "guest,easy" fails here with two names, while
    // "guest,,easy,hard" has four and fails below as an unknown kind.
    if (names.size() != 4) {
        return "--seats takes four of guest, easy, hard or none, separated by commas, not '" +
               std::string(text) + "'";
    }
    int guests = 0;
    int players = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (name == "guest") {
            o.seats[i] = Seat::Guest;
            ++guests;
        } else if (name == "easy" || name == "hard") {
            o.seats[i] = name == "easy" ? Seat::Easy : Seat::Hard;
        } else if (name == "none") {
            o.seats[i] = Seat::None;
            // Skips the count at the end of the loop, so an empty seat is no player:
            // "guest,hard,none,none" gives one guest and two players.
            continue;
        } else {
            return "--seats: unknown seat kind '" + name + "' for seat " + std::to_string(i + 1) +
                   " (use guest, easy, hard or none)";
        }
        ++players;
    }
    if (guests == 0) {
        return "--seats needs at least one guest seat: a match of CPU players alone is 'zeltrix simulate'";
    }
    if (players < 2) {
        return "--seats needs at least two players, not '" + std::string(text) + "'";
    }
    return {};
}

// The limits come from the ranges of the stored settings, so no second copy of them has to be kept
// in step here.
auto takesSetting(unsigned ServerOptions::*setting, std::string_view name,
                  zeltrix::settings::SettingRange range) {
    return takesWholeNumber(setting, name, static_cast<unsigned>(range.lowest),
                            static_cast<unsigned>(range.highest));
}

// A text of 1 to `longest` characters.
auto takesText(std::string ServerOptions::*text, std::string name, std::size_t longest) {
    // The closure owns its copy of the name because the option table keeps it for the rest of the
    // process. `text` is a pointer to a member, not a string: the target is whichever
    // ServerOptions the parser passes in.
    return [text, name = std::move(name), longest](ServerOptions& o, std::string_view v) {
        if (v.empty() || v.size() > longest) {
            return name + " takes 1 to " + std::to_string(longest) + " characters";
        }
        o.*text = v;
        return std::string();
    };
}

// Built on the first call and then shared by parse() and usage(), so the help lists the same
// options that are accepted.
const OptionTable<ServerOptions>& optionTable() {
    namespace settings = zeltrix::settings;
    static const OptionTable<ServerOptions> table{
        {"--help", "-h", "", "show this help and exit", setsFlag<ServerOptions>(&ServerOptions::help)},
        {"--port", "", "P", "listen on UDP port P (default " + std::to_string(kDefaultGamePort) + ")",
         [](ServerOptions& o, std::string_view v) { return takePort(o.port, v); }},
        {"--seats", "", "SEATS",
         "four of guest, easy, hard, none (default guest,guest,none,none):\nguests take guest seats, then "
         "none "
         "seats, then CPU seats",
         parseSeats},
        {"--guests", "", "N", "start once N guests are in, 1 to 3 (default: one per guest seat)",
         takesWholeNumber(&ServerOptions::guests, "--guests", 1u, 3u)},
        {"--password", "", "W", "guests must give W", takesText(&ServerOptions::password, "--password", 64)},
        {"--name", "", "NAME", "the name guests see (default server)",
         takesText(&ServerOptions::name, "--name", 16)},
        {"--points", "", "N", "points for victory (default 10)",
         takesSetting(&ServerOptions::pointsForVictory, "--points", settings::kPointsToVictoryRange)},
        {"--speed", "", "N", "curve speed setting (default 5)",
         takesSetting(&ServerOptions::speedSetting, "--speed", settings::kCurveSpeedRange)},
        {"--radius", "", "N", "curve radius setting (default 5)",
         takesSetting(&ServerOptions::radiusSetting, "--radius", settings::kCurveRadiusRange)},
        {"--powerups", "", "WHICH", "as 'zeltrix simulate --powerups' (default all)",
         [](ServerOptions& o, std::string_view v) {
             // Hands the value to the simulate parser, so both commands know the same names and
             // give the same messages. On an error the list in `o` is left as it was.
             const SimulateOptionsParser::Result parsed =
                 SimulateOptionsParser::parse({"--powerups", std::string(v)});
             if (!parsed.ok()) {
                 return parsed.error;
             }
             // The default list already holds every kind from 0 to 5; without clearing it, the
             // chosen ones would only be added to it.
             o.powerUps.clear();
             for (const zeltrix::PowerUpType kind : parsed.options.powerUps) {
                 o.powerUps.push_back(static_cast<int>(kind));
             }
             return std::string();
         }},
        {"--seed", "", "S", "the match's random seed (default: from the system)",
         [](ServerOptions& o, std::string_view v) {
             // The upper limit is the largest 32-bit value, so the cast below loses nothing. 0 is
             // a seed like the others; no seed at all is the empty optional.
             const auto seed = parseWholeNumber(v, 0, 0xffffffffu);
             if (!seed) {
                 return std::string("--seed takes a whole number from 0 to 4294967295");
             }
             o.seed = static_cast<std::uint32_t>(*seed);
             return std::string();
         }},
        {"--wait", "", "SECONDS", "give up when the guests are not in by then (default 600)",
         takesWholeNumber(&ServerOptions::waitSeconds, "--wait", 1u, 86400u)},
        {"--max-seconds", "", "SECONDS", "stop a match that has not ended by then (default 3600)",
         takesWholeNumber(&ServerOptions::maxSeconds, "--max-seconds", 1u, 86400u)},
        {"--matches", "", "N", "play N matches, back in the lobby between them (default 1)",
         takesWholeNumber(&ServerOptions::matches, "--matches", 1u, 10000u)},
        {"--stats", "", "FILE", "at the end, the online game's figures as JSON to FILE",
         [](ServerOptions& o, std::string_view v) {
             o.statsPath = v;
             // An empty path means "write no figures" to run(), so it is refused here instead of
             // silently turning the option off.
             return v.empty() ? std::string("--stats needs a file name") : std::string();
         }},
        {"--resources", "", "DIR", "load the match's pictures from DIR",
         [](ServerOptions& o, std::string_view v) {
             o.resourcesDirectory = v;
             return v.empty() ? std::string("--resources needs a folder") : std::string();
         }},
    };
    return table;
}

// The number of guests to wait for when --guests is not given: 2 for the default
// guest,guest,none,none.
int guestSeats(const ServerOptions& o) {
    int count = 0;
    for (const Seat seat : o.seats) {
        count += seat == Seat::Guest ? 1 : 0;
    }
    return count;
}

// Counts guests, not seats: a guest holding two seats counts once, and one holding none does not
// count yet. Guest numbers start at 1.
int guestsIn(const zeltrix::net::Lobby& lobby) {
    int count = 0;
    for (int guest = 1; guest <= zeltrix::net::Lobby::kMaxGuests; ++guest) {
        count += lobby.seatsOf(guest).empty() ? 0 : 1;
    }
    return count;
}

// A frame of the headless director in real time.
class FramePacer {
public:
    explicit FramePacer(engine::HeadlessBackend& backend) : backend_(backend) {}
    // The game's clock moves by exactly one frame whatever the real time. The wake-up time is
    // counted on from the previous one, not from now, so after a slow frame the next sleeps are
    // shorter, or return at once, until the lost time is made up.
    void frame() {
        backend_.advanceClock(kFrameSeconds);
        engine::Director::getInstance()->stepFrame(static_cast<float>(kFrameSeconds));
        next_ += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next_);
    }

private:
    engine::HeadlessBackend& backend_;
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

}  // namespace

// The views point into `arguments`, which outlives this call. With --help the check across options
// is skipped, so the help is shown whatever the other values are.
ServerCommand::Parsed ServerCommand::parse(const std::vector<std::string>& arguments) {
    Parsed parsed;
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    const OptionParse parse = parseOptions(optionTable(), views, parsed.options);
    parsed.error = parse.error;
    if (parsed.ok() && !parsed.options.help) {
        // Guests take guest seats, then empty ones: more can never come in.
        int open = 0;
        // For guest,easy,hard,none two seats are open, so --guests 3 is refused. The default of 0
        // passes with any seats.
        for (const Seat seat : parsed.options.seats) {
            open += seat == Seat::Guest || seat == Seat::None ? 1 : 0;
        }
        if (parsed.options.guests > static_cast<unsigned>(open)) {
            parsed.error = "--guests " + std::to_string(parsed.options.guests) + " is more than the " +
                           std::to_string(open) + " seats guests can take";
        }
    }
    return parsed;
}

std::string ServerCommand::usage() {
    return "usage: zeltrix server [options]\n\nHosts online matches with no window: guests join with\n"
           "'zeltrix --join ADDRESS[:PORT]'; rounds start by themselves; a guest that leaves is\n"
           "played on by a hard CPU player; the server ends when its last match (one unless\n"
           "--matches) has its winner.\n\noptions:\n" +
           optionUsage(optionTable());
}

// Frames are stepped on this thread, so the call blocks until the last match is over or the server
// gives up.
int ServerCommand::run(const ServerOptions& options,
                       const std::function<std::optional<std::string>(const std::string&)>& findResources,
                       std::ostream& out, std::ostream& err) {
    const std::optional<std::string> resources = findResources(options.resourcesDirectory);
    if (!resources) {
        err << "zeltrix server: no resources folder found; give one with --resources DIR\n";
        return 1;
    }
    // Must outlive the director's use of it, which is why the director is reset before this
    // function returns.
    engine::HeadlessBackend backend({960, 640}, "");
    engine::Director* director = engine::Director::getInstance();
    director->setBackend(&backend);
    director->setDesignResolutionSize(480.0f, 320.0f);
    engine::FileUtils::getInstance()->setSearchPaths({*resources + "/small", *resources});
    engine::FileUtils::getInstance()->setReportsMissing(false);
    // An empty scene at the bottom: frames run in the lobby before there is a match, and each
    // match is pushed on top of it.
    director->runWithScene(engine::Scene::create());

    zeltrix::OnlineHostSettings settings;
    settings.port = options.port;
    settings.password = options.password;
    settings.name = options.name;
    // The server takes no seat for itself. The way back to the lobby is left to the loop below,
    // which first lets the guests catch up.
    settings.ownSeats.clear();
    settings.lobbyAfterMatch = false;
    std::string error;
    std::shared_ptr<zeltrix::OnlineSession> session = zeltrix::OnlineSession::host(settings, error);
    if (!session) {
        err << "zeltrix server: cannot listen on port " << options.port << ": " << error << "\n";
        engine::Director::resetInstance();
        return 1;
    }
    if (!options.statsPath.empty()) {
        // The callback holds its own copy of the path, so it does not depend on how long `options`
        // lives.
        session->setOnEnd([path = options.statsPath](const zeltrix::OnlineSession& ended) {
            std::ofstream file(path);
            writeOnlineFigures(file, ended);
        });
    }
    // Only CPU seats are assigned; guest and none seats stay as the session made them. Seats count
    // from 0 here and from 1 in messages.
    for (int seat = 0; seat < 4; ++seat) {
        const Seat kind = options.seats[static_cast<std::size_t>(seat)];
        if (kind == Seat::Easy || kind == Seat::Hard) {
            session->netHost()->setSeat(seat, kind == Seat::Easy ? zeltrix::net::SeatHolder::EasyCpu
                                                                 : zeltrix::net::SeatHolder::HardCpu);
        }
    }
    // Flushed, as are the progress lines below, so a program reading the output through a pipe
    // sees it at once.
    out << "zeltrix server: listening on port " << session->port() << "\n" << std::flush;

    FramePacer pacer(backend);
    // With the default seats and --guests 3 the match waits for three guests, the third of them in
    // a none seat.
    const int wanted = options.guests > 0 ? static_cast<int>(options.guests) : guestSeats(options);
    // Seeded once, before the first match: with --matches the later ones are not given the seed
    // again.
    if (options.seed) {
        zeltrix::RandomSeed::seedWith(*options.seed);
    }
    zeltrix::MatchSetup setup;
    setup.pointsToVictory = static_cast<int>(options.pointsForVictory);
    setup.curveSpeed = static_cast<int>(options.speedSetting);
    setup.curveRadius = static_cast<int>(options.radiusSetting);
    setup.powerUps = options.powerUps;
    engine::RefPtr<zeltrix::CurveGameScene> match;
    // Used as `return giveUp()`. The match goes before the session it was created with, and the
    // director last, while the backend still exists.
    const auto giveUp = [&] {
        match = nullptr;
        session.reset();
        engine::Director::resetInstance();
        return 1;
    };
    for (unsigned played = 0; played < options.matches; ++played) {
        if (played > 0) {
            // Every guest sees the winner before the lobby comes back.
            for (int i = 0; i < kCatchUpFrames && !session->netHost()->guestsCaughtUp(); ++i) {
                pacer.frame();
            }
            session->netHost()->backToLobby();
            match = nullptr;
            out << "zeltrix server: back in the lobby\n" << std::flush;
        }
        // Waiting is counted in frames, 60 to a second: the default 600 s are 36000 frames.
        const auto waitFrames = static_cast<long>(options.waitSeconds) * 60;
        long frames = 0;
        while (guestsIn(session->lobby()) < wanted && frames++ < waitFrames) {
            pacer.frame();
        }
        // The loop ends either because the guests came or because time ran out. Counting again
        // tells which, and a guest that came in during the last frame still counts.
        if (guestsIn(session->lobby()) < wanted) {
            err << "zeltrix server: " << guestsIn(session->lobby()) << " of " << wanted << " guests came in "
                << options.waitSeconds << " s\n";
            return giveUp();
        }
        // Without a record no scene is created, so both ways to fail end in the same message
        // below.
        const std::optional<zeltrix::MatchRecord> origin = session->startMatch(setup);
        match = origin ? zeltrix::CurveGameScene::createOnline(*origin, session) : nullptr;
        if (!match) {
            err << "zeltrix server: cannot start the match\n";
            return giveUp();
        }
        match->setAutostart(true);
        director->pushScene(match.get());
        out << "zeltrix server: the match began with " << wanted << " guests\n" << std::flush;
        const auto maxFrames = static_cast<long>(options.maxSeconds) * 60;
        frames = 0;
        while (match->getGameLogic()->getState() != zeltrix::GAME_STATE_FINISHED && frames++ < maxFrames) {
            pacer.frame();
        }
        // Read from the game and not from the frame count, since the winner may come in the very
        // last frame allowed.
        const bool finished = match->getGameLogic()->getState() == zeltrix::GAME_STATE_FINISHED;
        // Only when no further match follows; otherwise the catch-up loop at the top does this
        // work.
        if (played + 1 == options.matches || !finished) {
            for (int i = 0; i < kDrainFrames; ++i) {
                pacer.frame();
            }
        }
        if (!finished) {
            out << "zeltrix server: the match was stopped after " << options.maxSeconds << " s\n";
            // Also drops the matches still to be played. The exit code stays 0, as after a normal
            // end.
            break;
        }
        // Player numbers start at 0, so 1 is added for the seat; 0 is printed when there is no
        // winner.
        const auto winner = match->getGameLogic()->getWinner();
        out << "zeltrix server: seat " << (winner ? winner->getPlayerNumber() + 1 : 0) << " won\n"
            << std::flush;
    }
    match = nullptr;
    session.reset();
    engine::Director::resetInstance();
    return 0;
}

}  // namespace app
