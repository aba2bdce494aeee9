#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/JoinAddress.h"
#include "model/SharedEnums.h"

namespace app {

// What the command line asks for. Defaults are a run in a 960 x 640 window.
struct Options {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;

    int windowWidth = 960;
    int windowHeight = 640;
    bool windowSizeGiven = false;
    bool fullscreen = false;
    bool mute = false;               // the sound starts off for this run
    std::string dataDirectory;       // empty: the per-user folder
    std::string resourcesDirectory;  // empty: found next to the executable
    std::string screenshotPath;      // empty: no screenshot
    double screenshotAtSeconds = 1.0;

    // --match or --demo: the four seats of a match started at once, over the title.
    std::optional<std::array<zeltrix::CurveGamePlayerType, 4>> matchSeats;
    bool autostart = false;      // rounds start by themselves; only with matchSeats
    bool resetSettings = false;  // set the settings file aside before the game reads it
    std::string frameTimesPath;  // empty: frame durations are not recorded
    bool verbose = false;        // start-up details on the standard error
    // Frames a second paced by our own wait, the display's vsync off; 0: uncapped. None: vsync
    // where the display gives it, else our wait at 60.
    std::optional<int> fpsCap;

    // An online match instead of the menus: --host opens the lobby on this machine, --join
    // takes seats in another machine's.
    enum class Online { None, Host, Join };
    Online online = Online::None;
    std::string joinHost;                   // with --join
    std::uint16_t port = kDefaultGamePort;  // --port, or the one in --join HOST:PORT
    bool portInJoin = false;                // --join named the port itself
    std::string password;                   // empty: none is asked for or given
    std::string playerName;                 // --name; empty: the caller picks one
    // For soak runs: a guest's own seats steered by a seeded script, and the figures of the
    // online game written as JSON at exit.
    std::optional<std::uint32_t> steerScript;
    std::string netStatsPath;
};

// Parses the arguments after the program name. Pure: reads no files and no environment.
//
// The options are read as OptionTable.h says; --help and --version are also -h and -V. A
// new option is one row in the table in CommandLine.cpp; a subcommand is matched on the
// first argument before the options (main.cpp).
class CommandLine {
public:
    struct Result {
        Options options;
        std::string error;  // empty when the arguments were understood
        bool ok() const { return error.empty(); }
    };

    static Result parse(const std::vector<std::string_view>& arguments);
    static Result parse(int argc, const char* const* argv);

    static std::string usage(std::string_view program);
    // The usage, then where the stored settings live (settingsFile: the file this run would
    // read) and what the attract mode and the settings reset do.
    static std::string help(std::string_view program, std::string_view settingsFile);
    static constexpr int kUsageExitCode = 2;
};

// What --demo stands for.
inline constexpr std::array<zeltrix::CurveGamePlayerType, 4> kDemoSeats{
    zeltrix::PLAYER_TYPE_HARD_CPU, zeltrix::PLAYER_TYPE_HARD_CPU, zeltrix::PLAYER_TYPE_HARD_CPU,
    zeltrix::PLAYER_TYPE_HARD_CPU};

// "960x640" to a width and height, each 1 to 16384; nothing when malformed.
std::optional<std::pair<int, int>> parseWindowSize(std::string_view text);

}  // namespace app
