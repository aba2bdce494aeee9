/*
 * Turns the program's arguments into Options, or into an error text for the user. One table
 * describes the options, and both parsing and the usage text read it. Each table row has an apply
 * step that checks its own value, stores it and returns an empty string on success. Only after
 * that do the conflict checks look at combinations, using the parsed names as well as the stored
 * values, because a stored value alone can't always tell whether an option was given.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/OptionTable.h"
#include "app/SeatNames.h"
#include "app/SettingsReset.h"
#include "platform/engine/UserDefault.h"
#include "replay/ReplayArchive.h"

namespace app {

namespace {

// The error text of --windowed spells this limit out as a literal, so the two have to change
// together.
constexpr int kMaxWindowSide = 16384;
constexpr int kMaxFpsCap = 1000;
constexpr std::size_t kMaxPasswordLength = 64;
constexpr std::size_t kMaxPlayerNameLength = 16;

// Nothing is stored until the address has parsed. Without a port in the text, o.port keeps what it
// had, so a separate --port still counts; portInJoin records the other case for onlineConflict.
std::string parseJoin(Options& o, std::string_view text) {
    std::string error;
    const std::optional<JoinAddress> address = parseJoinAddress(text, error);
    if (!address) {
        return "--join expects HOST or HOST:PORT: " + error;
    }
    o.online = Options::Online::Join;
    o.joinHost = address->host;
    if (address->port) {
        o.port = *address->port;
        o.portInJoin = true;
    }
    return {};
}

std::string parsePassword(Options& o, std::string_view text) {
    // The range from space to '~' is printable ASCII. The bytes of an accented UTF-8 letter fall
    // outside it whether char is signed (below space) or unsigned (above '~').
    const bool printable = std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
    if (text.empty() || text.size() > kMaxPasswordLength || !printable) {
        return "--password takes 1 to " + std::to_string(kMaxPasswordLength) +
               " printable characters (no accents, no control characters)";
    }
    o.password = text;
    return {};
}

std::string parsePlayerName(Options& o, std::string_view text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        // isalnum is undefined for negative values other than EOF, hence the cast before the call.
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ' ' || c == '-' || c == '_' ||
               c == '.';
    });
    // The empty test has to come first, because front() and back() on an empty view are undefined.
    if (text.empty() || text.size() > kMaxPlayerNameLength || !plain || text.front() == ' ' ||
        text.back() == ' ') {
        return "--name takes 1 to " + std::to_string(kMaxPlayerNameLength) +
               " letters, digits, spaces (not at either end), '-', '_' or '.', not '" + std::string(text) +
               "'";
    }
    o.playerName = text;
    return {};
}

std::optional<double> parseSeconds(std::string_view text) {
    // strtod rather than from_chars: older libc++ (the browser build's) lacks the floating
    // point overloads. The game never sets a locale, so the decimal point is '.'.
    const std::string copy(text);
    // strtod would skip leading white space, so " 5" is turned away here before it gets that far.
    if (copy.empty() || std::isspace(static_cast<unsigned char>(copy.front())) != 0) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // The whole text must be used up: "1.5s" stops at the 's' and fails. The finite test drops
    // "inf", "nan" and values that overflow, such as "1e999".
    if (end != copy.c_str() + copy.size() || !std::isfinite(value) || value < 0.0) {
        return std::nullopt;
    }
    return value;
}

std::string needsNonEmpty(std::string_view name, std::string_view value) {
    return value.empty() ? std::string(name) + " needs a non-empty value" : std::string();
}

// Four seat kinds, at least two of them players: a match needs two.
std::string parseMatchSeats(Options& o, std::string_view text) {
    const std::vector<std::string> names = splitCommaList(text);
    if (names.size() != 4) {
        return "--match takes four seat kinds separated by commas (human, easy, hard or none), not '" +
               std::string(text) + "'";
    }
    // Filled separately and copied into the options only after the last check, so a bad list
    // leaves matchSeats as it was.
    std::array<zeltrix::CurveGamePlayerType, 4> seats{};
    int players = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto kind = seatKindNamed(names[i]);
        if (!kind) {
            return "--match: unknown seat kind '" + names[i] + "' for seat " + std::to_string(i + 1) +
                   " (use human, easy, hard or none)";
        }
        seats[i] = *kind;
        // Counts every seat that isn't none: "human,none,none,hard" gives 2 and passes,
        // "human,none,none,none" gives 1 and is refused below.
        players += *kind != zeltrix::PLAYER_TYPE_NONE ? 1 : 0;
    }
    if (players < 2) {
        return "--match needs at least two players, not '" + std::string(text) + "'";
    }
    o.matchSeats = seats;
    return {};
}

// The apply step of a flag that chooses what the command does.
auto setsAction(Options::Action action) {
    // The action is captured by value because the lambda is called long after this function has
    // returned.
    return [action](Options& o, std::string_view) {
        o.action = action;
        return std::string();
    };
}

// The apply step of an option whose value is a path, which must not be empty.
auto takesPath(std::string Options::*path, std::string_view name) {
    // The name is kept as a view, not a copy, so it must outlive the table; the string literals
    // passed in do. An empty path is stored before it is reported, so the options are not to be
    // used after an error.
    return [path, name](Options& o, std::string_view v) {
        o.*path = v;
        return needsNonEmpty(name, v);
    };
}

const OptionTable<Options>& optionTable() {
    // Built on the first call and shared from then on, so the reference returned stays valid for
    // later callers.
    static const OptionTable<Options> table{
        {"--help", "-h", "", "show this help and exit", setsAction(Options::Action::Help)},
        {"--version", "-V", "", "print the version and exit", setsAction(Options::Action::Version)},
        {"--windowed", "", "WxH", "run in a window of W x H (default 960x640)",
         [](Options& o, std::string_view v) {
             const auto size = parseWindowSize(v);
             if (!size) {
                 return "--windowed expects WIDTHxHEIGHT, each 1 to 16384, not '" + std::string(v) + "'";
             }
             o.windowWidth = size->first;
             o.windowHeight = size->second;
             // Lets runConflict tell a requested size from the default, even when someone asks for
             // exactly 960x640.
             o.windowSizeGiven = true;
             return std::string();
         }},
        {"--fullscreen", "", "", "run fullscreen on the desktop (F11 or Alt+Enter toggles)",
         setsFlag<Options>(&Options::fullscreen)},
        {"--mute", "", "", "start with the sound off (M turns it on)", setsFlag<Options>(&Options::mute)},
        {"--data-dir", "", "DIR", "keep the stored settings in DIR",
         takesPath(&Options::dataDirectory, "--data-dir")},
        {"--resources", "", "DIR", "load pictures, fonts and sounds from DIR",
         takesPath(&Options::resourcesDirectory, "--resources")},
        {"--screenshot", "", "FILE", "write a PNG of the window to FILE, then exit",
         takesPath(&Options::screenshotPath, "--screenshot")},
        {"--screenshot-at", "", "SECONDS", "when to take the screenshot after start (default 1)",
         [](Options& o, std::string_view v) {
             const auto seconds = parseSeconds(v);
             if (!seconds) {
                 return "--screenshot-at expects a number of seconds of 0 or more, not '" + std::string(v) +
                        "'";
             }
             o.screenshotAtSeconds = *seconds;
             return std::string();
         }},
        {"--match", "", "SEATS",
         "start a match at once: four of human, easy, hard, none (e.g. human,hard,none,easy)",
         parseMatchSeats},
        {"--autostart", "", "",
         "with --match: every round starts by itself, and a new match after each winner",
         setsFlag<Options>(&Options::autostart)},
        {"--demo", "", "", "attract mode: --match hard,hard,hard,hard --autostart",
         [](Options& o, std::string_view) {
             // Sets the same fields as --match and --autostart without marking those names as
             // given, which is why the conflict checks have to ask for --demo by name.
             o.matchSeats = kDemoSeats;
             o.autostart = true;
             return std::string();
         }},
        {"--reset-settings", "", "", "start from the default settings; the old file is kept beside it",
         setsFlag<Options>(&Options::resetSettings)},
        {"--frame-times", "", "FILE", "at exit, write each frame's duration in microseconds to FILE",
         takesPath(&Options::frameTimesPath, "--frame-times")},
        {"--verbose", "", "", "on the standard error: a debug line at start, the frames drawn at exit",
         setsFlag<Options>(&Options::verbose)},
        {"--fps-cap", "", "N", "at most N frames a second by our own wait, without vsync (0: uncapped)",
         [](Options& o, std::string_view v) {
             const auto fps = parseWholeNumber(v, 0, kMaxFpsCap);
             if (!fps) {
                 return "--fps-cap expects frames a second from 0 (uncapped) to " +
                        std::to_string(kMaxFpsCap) + ", not '" + std::string(v) + "'";
             }
             o.fpsCap = static_cast<int>(*fps);
             return std::string();
         }},
        {"--host", "", "", "host an online match: a lobby shows the address to share and the seats",
         [](Options& o, std::string_view) {
             // --host and --join write the same field, so the later one wins here; onlineConflict
             // finds the pair by their names.
             o.online = Options::Online::Host;
             return std::string();
         }},
        {"--join", "", "HOST[:PORT]", "join the online match hosted at HOST (an address or a name)",
         parseJoin},
        {"--port", "", "P",
         "with --host: listen on port P; with --join: call port P\n(default " +
             std::to_string(kDefaultGamePort) + ")",
         [](Options& o, std::string_view v) { return takePort(o.port, v); }},
        {"--password", "", "W", "with --host: guests must give W; with --join: give W to the host",
         parsePassword},
        {"--name", "", "NAME", "with --host or --join: the name the other players see", parsePlayerName},
        {"--steer-script", "", "SEED",
         "with --join, for soak runs: the own seats steer themselves by a\nscript seeded with SEED",
         [](Options& o, std::string_view v) {
             // The upper bound is the largest 32-bit value, so the cast below loses nothing.
             const auto seed = parseWholeNumber(v, 0, 0xffffffffu);
             if (!seed) {
                 return "--steer-script takes a whole number from 0 to 4294967295, not '" + std::string(v) +
                        "'";
             }
             o.steerScript = static_cast<std::uint32_t>(*seed);
             return std::string();
         }},
        {"--net-stats", "", "FILE",
         "with --host or --join: at the end, the online game's figures as\nJSON to FILE",
         takesPath(&Options::netStatsPath, "--net-stats")},
    };
    return table;
}

// The order decides which message the user sees. The pair --host and --join goes first because
// options.online can hold only one of them, and the later checks rely on it.
std::string onlineConflict(const Options& options, const OptionParse& parse) {
    if (parse.has("--host") && parse.has("--join")) {
        return "--host and --join exclude each other";
    }
    // Tested ahead of the offline branch, so that a run with neither --host nor --join is told
    // that --join is needed, and a host is refused too.
    if (parse.has("--steer-script") && options.online != Options::Online::Join) {
        return "--steer-script needs --join";
    }
    // An offline run ends here either way, so --match, --demo and --autostart are refused only for
    // online runs.
    if (options.online == Options::Online::None) {
        for (const char* name : {"--port", "--password", "--name", "--net-stats"}) {
            if (parse.has(name)) {
                return std::string(name) + " needs --host or --join";
            }
        }
        return {};
    }
    // Two ports are refused even when they agree: --join HOST:5000 --port 5000 fails, while --join
    // HOST --port 5000 passes.
    if (parse.has("--port") && options.portInJoin) {
        return "give the port once: --join HOST:PORT or --join HOST --port P";
    }
    if (parse.has("--match") || parse.has("--demo") || parse.has("--autostart")) {
        return std::string(options.online == Options::Online::Host ? "--host" : "--join") +
               " starts from a lobby: it takes no --match, --demo or --autostart";
    }
    return {};
}

// Options each good alone that a run cannot take together; "" when there are none.
std::string runConflict(const Options& options, const OptionParse& parse) {
    if (options.fullscreen && options.windowSizeGiven) {
        return "--windowed and --fullscreen exclude each other";
    }
    // Asks whether the name was given, since the time has a default and its value would not show
    // it.
    if (parse.has("--screenshot-at") && options.screenshotPath.empty()) {
        return "--screenshot-at needs --screenshot";
    }
    // Comes before the --autostart rule, so --demo --autostart is told that the flag is redundant
    // rather than that it needs --match.
    if (parse.has("--demo") && (parse.has("--match") || parse.has("--autostart"))) {
        return "--demo already means --match hard,hard,hard,hard --autostart";
    }
    if (parse.has("--autostart") && !parse.has("--match")) {
        return "--autostart needs --match";
    }
    return onlineConflict(options, parse);
}

}  // namespace

std::optional<std::pair<int, int>> parseWindowSize(std::string_view text) {
    // Splits at the first x of either case: "1280x720" is cut at index 4 into "1280" and "720".
    // Any further x stays in the height's text, and a missing side leaves an empty text.
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto w = parseWholeNumber(text.substr(0, x), 1, kMaxWindowSide);
    const auto h = parseWholeNumber(text.substr(x + 1), 1, kMaxWindowSide);
    if (!w || !h) {
        return std::nullopt;
    }
    return std::make_pair(static_cast<int>(*w), static_cast<int>(*h));
}

CommandLine::Result CommandLine::parse(const std::vector<std::string_view>& arguments) {
    Result result;
    // The apply steps write straight into result.options, while the returned parse keeps the names
    // that were given; the conflict check needs both.
    const OptionParse parse = parseOptions(optionTable(), arguments, result.options);
    result.error = parse.error;
    // Help and version skip the conflict check, so --help --autostart still shows the help. A
    // parse error is returned at once, with whatever options had been stored by then.
    if (!result.ok() || result.options.action != Options::Action::Run) {
        return result;
    }
    result.error = runConflict(result.options, parse);
    return result;
}
CommandLine::Result CommandLine::parse(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    // Starts at 1 to leave out the program's name; an argc of 0 or 1 gives an empty list. The
    // views point into argv, which must stay alive during the parse.
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return parse(arguments);
}

std::string CommandLine::usage(std::string_view program) {
    return "usage: " + std::string(program) + " [options]\n\noptions:\n" + optionUsage(optionTable());
}

// The file name, the reset suffix, the number of kept replays and the default port come from their
// constants, so the text follows when those change. The folder rules and the example commands are
// plain text and have to be kept in step by hand.
std::string CommandLine::help(std::string_view program, std::string_view settingsFile) {
    const std::string file = engine::UserDefault::kFileName;
    return usage(program) + "\nStored settings: " + std::string(settingsFile) +
           "\n  (with --data-dir DIR: DIR/" + file + ").\n  --reset-settings renames it to " + file +
           kSettingsResetSuffix +
           "<seconds since 1970> in the same folder\n"
           "  (-1, -2, ... added when that name is taken) and starts from the defaults;\n"
           "  rename it back to return to the old settings.\n"
           "\n--match skips the splash and the menus. The title lies under the match, so leaving\n"
           "  it (back button or Escape, then yes) lands on the title. Matches take the stored\n"
           "  match options. With --autostart, and in --demo, a match that has shown its winner\n"
           "  makes way for a new one with the same seats, for as long as nobody leaves.\n"
           "\nThe last " +
           std::to_string(zeltrix::ReplayArchive::kKept) +
           " matches are kept as records in replays/ of the data folder;\n"
           "  'zeltrix replay FILE' plays one again ('zeltrix replay --help' says more).\n"
           "\nOnline: 'zeltrix --host' shows a lobby with this machine's addresses and the port;\n"
           "  a friend runs 'zeltrix --join ADDRESS[:PORT]' and its players take free seats.\n"
           "  The host fills the other seats with CPU players or leaves them empty, and its\n"
           "  match options apply. The port (UDP, default " +
           std::to_string(kDefaultGamePort) +
           ") must be reachable from the guests.\n"
           "  'zeltrix server --help' tells how to host with no window.\n";
}

}  // namespace app
