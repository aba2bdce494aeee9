/*
 * Parses the options of a simulation run by way of a table whose rows each hold a name, help text
 * and a handler. A handler writes into SimulateOptions and returns an empty string on success or
 * the message to show. SimulateOptionsParser::parse() runs the table over the arguments, and
 * usage() prints the same table, so help and parsing stay in step.
 */
#include "app/SimulateOptions.h"

#include "app/OptionTable.h"
#include "app/SeatNames.h"
#include "menus/StoredSettings.h"

namespace app {

namespace {

using zeltrix::CurveGamePlayerType;
using zeltrix::PowerUpType;

// What "all" stands for, and the types whose names a list may use. A type missing here is refused
// by name even if powerUpName() knows it.
constexpr PowerUpType kAllPowerUps[] = {
    zeltrix::POWER_UP_INVINCIBLE,  zeltrix::POWER_UP_ADD_POINT,       zeltrix::POWER_UP_SPEED_UP,
    zeltrix::POWER_UP_JUST_CURVES, zeltrix::POWER_UP_CHANGE_CONTROLS, zeltrix::POWER_UP_BREAK_THROUGH_WALLS,
};

// Upper limit for --matches; the lower one is 1, so 0 is refused.
constexpr unsigned kMaxMatches = 1000000;

// Fills the seats from the left. On an error the seats may already be partly overwritten, so
// options are only meaningful when no message comes back.
std::string parseSeats(SimulateOptions& options, std::string_view text) {
    const std::vector<std::string> names = splitCommaList(text);
    if (names.empty() || names.size() > 4) {
        return "--seats takes one to four of easy, hard or none, separated by commas";
    }
    // Clears the default seating first: "hard,hard" fills two seats and leaves the third and
    // fourth empty.
    options.seats.fill(zeltrix::PLAYER_TYPE_NONE);
    int filled = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const std::optional<CurveGamePlayerType> kind = seatKindNamed(name);
        if (!kind) {
            return "unknown seat kind '" + name + "' (use easy, hard or none)";
        }
        // "human" is a valid seat name elsewhere, so it passes the lookup and gets its own
        // explanation instead of being called unknown.
        if (*kind == zeltrix::PLAYER_TYPE_HUMAN) {
            return "seat " + std::to_string(i + 1) + " is human: a human player needs the game's window, " +
                   "simulate plays CPU players only (easy, hard or none)";
        }
        options.seats[i] = *kind;
        if (*kind != zeltrix::PLAYER_TYPE_NONE) {
            ++filled;
        }
    }
    // "none" takes a place in the list but is no player: "easy,none,none" has three items and one
    // player, and is refused.
    if (filled < 2) {
        return "a match needs at least two players: fill two seats with easy or hard";
    }
    return {};
}

std::string parsePowerUps(SimulateOptions& options, std::string_view text) {
    options.powerUps.clear();
    // "all" and "none" work only as the whole text. In "all,speed-up" the first item is looked up
    // as a power-up name and refused.
    if (text == "all") {
        options.powerUps.assign(std::begin(kAllPowerUps), std::end(kAllPowerUps));
        return {};
    }
    if (text == "none") {
        return {};
    }
    // An empty text has no items and so means the same as "none", while an empty item, as in
    // "speed-up,,add-point", matches no name and is refused.
    for (const std::string& name : splitCommaList(text)) {
        bool known = false;
        for (PowerUpType type : kAllPowerUps) {
            if (name == SimulateOptionsParser::powerUpName(type)) {
                known = true;
                // A repeated name is kept once, at its first place: "speed-up,add-point,speed-up"
                // gives speed-up and add-point.
                bool listed = false;
                for (PowerUpType present : options.powerUps) {
                    listed = listed || present == type;
                }
                if (!listed) {
                    options.powerUps.push_back(type);
                }
            }
        }
        if (!known) {
            return "unknown power-up '" + name +
                   "' (use all, none, or a list of invincible, add-point, speed-up, just-curves, "
                   "change-controls, open-walls)";
        }
    }
    return {};
}

std::string parseSeed(SimulateOptions& options, std::string_view text) {
    const auto seed = parseWholeNumber(text, 0, 0xffffffffu);
    if (!seed) {
        return "--seed takes a whole number from 0 to 4294967295";
    }
    // The range check above keeps the number within 32 bits, so the cast loses nothing.
    options.seed = static_cast<std::uint32_t>(*seed);
    return {};
}

// Takes the limits from the same SettingRange that settingHelp() prints, so the help cannot
// promise a range that parsing refuses. The casts need limits that are not negative.
auto takesSetting(unsigned SimulateOptions::*setting, std::string_view name,
                  zeltrix::settings::SettingRange range) {
    return takesWholeNumber(setting, name, static_cast<unsigned>(range.lowest),
                            static_cast<unsigned>(range.highest));
}

// "what, 1..10 (default 5)"
std::string settingHelp(const char* what, zeltrix::settings::SettingRange range, int fallback) {
    return std::string(what) + ", " + std::to_string(range.lowest) + ".." + std::to_string(range.highest) +
           " (default " + std::to_string(fallback) + ")";
}

const OptionTable<SimulateOptions>& optionTable() {
    namespace settings = zeltrix::settings;
    // Built at the first call and kept, since the help texts are put together at run time.
    static const OptionTable<SimulateOptions> table{
        {"--help", "-h", "", "show this help and exit", noEffect<SimulateOptions>},
        {"--seats", "", "LIST", "two to four of easy|hard|none, comma separated (default easy,hard)",
         parseSeats},
        {"--points", "", "N",
         settingHelp("points for victory", settings::kPointsToVictoryRange,
                     settings::kDefaultPointsToVictory),
         takesSetting(&SimulateOptions::pointsForVictory, "--points", settings::kPointsToVictoryRange)},
        {"--speed", "", "N",
         settingHelp("curve speed setting", settings::kCurveSpeedRange, settings::kDefaultCurveSpeed),
         takesSetting(&SimulateOptions::speedSetting, "--speed", settings::kCurveSpeedRange)},
        {"--radius", "", "N",
         settingHelp("curve radius setting", settings::kCurveRadiusRange, settings::kDefaultCurveRadius),
         takesSetting(&SimulateOptions::radiusSetting, "--radius", settings::kCurveRadiusRange)},
        {"--powerups", "", "WHICH",
         "all, none, or a list of invincible, add-point, speed-up,\njust-curves, change-controls, open-walls "
         "(default all)",
         parsePowerUps},
        {"--matches", "", "N", "matches to play (default 1)",
         takesWholeNumber(&SimulateOptions::matches, "--matches", 1u, kMaxMatches)},
        {"--seed", "", "S", "fixed random seed: the same seed gives the same matches", parseSeed},
        {"--threads", "", "",
         "search paths on worker threads as the game does; each frame\nwaits only as long as a real 60 Hz "
         "frame "
         "would, so this\nmeasures the game as played on this machine (timing-dependent);\nwithout it "
         "searches run "
         "inline in the frame, reproducible\nwith --seed: the CPU players' play itself",
         setsFlag<SimulateOptions>(&SimulateOptions::threads)},
        {"--json", "", "", "print the results as JSON", setsFlag<SimulateOptions>(&SimulateOptions::json)},
        {"--record", "", "DIR", "write each match's record into DIR (zeltrix replay plays it)",
         [](SimulateOptions& options, std::string_view folder) -> std::string {
             // Without this check an empty folder would be stored as the record directory.
             if (folder.empty()) {
                 return "--record takes a folder";
             }
             options.recordDirectory = folder;
             return {};
         }},
    };
    return table;
}

}  // namespace

// Options are filled in over the defaults of a fresh Result. When error is set they may be half
// changed, so callers should look at error first.
SimulateOptionsParser::Result SimulateOptionsParser::parse(const std::vector<std::string>& arguments) {
    Result result;
    const OptionParse parse = parseOptions(
        optionTable(), std::vector<std::string_view>(arguments.begin(), arguments.end()), result.options);
    result.error = parse.error;
    // The --help row has no effect of its own; its presence is read from the parse afterwards.
    result.help = parse.has("--help");
    return result;
}

std::string SimulateOptionsParser::usage() {
    return "usage: zeltrix simulate [options]\n" + optionUsage(optionTable());
}

// These names are what parsePowerUps() compares with, so changing one changes what the command
// line accepts; the help row and the error message spell them out separately and must follow.
const char* SimulateOptionsParser::powerUpName(PowerUpType type) {
    switch (type) {
        case zeltrix::POWER_UP_INVINCIBLE:
            return "invincible";
        case zeltrix::POWER_UP_ADD_POINT:
            return "add-point";
        case zeltrix::POWER_UP_SPEED_UP:
            return "speed-up";
        case zeltrix::POWER_UP_JUST_CURVES:
            return "just-curves";
        case zeltrix::POWER_UP_CHANGE_CONTROLS:
            return "change-controls";
        case zeltrix::POWER_UP_BREAK_THROUGH_WALLS:
            return "open-walls";
    }
    return "unknown";
}

}  // namespace app
