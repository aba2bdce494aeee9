#include "app/SimulateOptions.h"

#include <charconv>

#include "app/SeatNames.h"

namespace app {

namespace {

using zeltrix::CurveGamePlayerType;
using zeltrix::PowerUpType;

constexpr PowerUpType kAllPowerUps[] = {
    zeltrix::POWER_UP_INVINCIBLE,  zeltrix::POWER_UP_ADD_POINT,       zeltrix::POWER_UP_SPEED_UP,
    zeltrix::POWER_UP_JUST_CURVES, zeltrix::POWER_UP_CHANGE_CONTROLS, zeltrix::POWER_UP_BREAK_THROUGH_WALLS,
};

constexpr unsigned kMaxMatches = 1000000;

// A whole decimal number in [low, high]; nothing else is accepted.
bool parseNumber(const std::string& text, std::uint64_t low, std::uint64_t high, std::uint64_t& value) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && next == end && value >= low && value <= high;
}

std::string parseSeats(const std::string& text, SimulateOptions& options) {
    const std::vector<std::string> names = splitCommaList(text);
    if (names.empty() || names.size() > 4) {
        return "--seats takes one to four of easy, hard or none, separated by commas";
    }
    options.seats.fill(zeltrix::PLAYER_TYPE_NONE);
    int filled = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const std::optional<CurveGamePlayerType> kind = seatKindNamed(name);
        if (!kind) {
            return "unknown seat kind '" + name + "' (use easy, hard or none)";
        }
        if (*kind == zeltrix::PLAYER_TYPE_HUMAN) {
            return "seat " + std::to_string(i + 1) + " is human: a human player needs the game's window, " +
                   "simulate plays CPU players only (easy, hard or none)";
        }
        options.seats[i] = *kind;
        if (*kind != zeltrix::PLAYER_TYPE_NONE) {
            ++filled;
        }
    }
    if (filled < 2) {
        return "a match needs at least two players: fill two seats with easy or hard";
    }
    return {};
}

std::string parsePowerUps(const std::string& text, SimulateOptions& options) {
    options.powerUps.clear();
    if (text == "all") {
        options.powerUps.assign(std::begin(kAllPowerUps), std::end(kAllPowerUps));
        return {};
    }
    if (text == "none") {
        return {};
    }
    for (const std::string& name : splitCommaList(text)) {
        bool known = false;
        for (PowerUpType type : kAllPowerUps) {
            if (name == SimulateOptionsParser::powerUpName(type)) {
                known = true;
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

}  // namespace

SimulateOptionsParser::Result SimulateOptionsParser::parse(const std::vector<std::string>& arguments) {
    Result result;
    SimulateOptions& options = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        if (const std::size_t equals = name.find('=');
            name.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const bool isFlag = name == "--threads" || name == "--json" || name == "--help" || name == "-h";
        if (isFlag) {
            if (inlineValue) {
                result.error = name + " takes no value";
                return result;
            }
            if (name == "--threads") {
                options.threads = true;
            } else if (name == "--json") {
                options.json = true;
            } else {
                result.help = true;
            }
            continue;
        }
        const bool known = name == "--seats" || name == "--points" || name == "--speed" ||
                           name == "--radius" || name == "--powerups" || name == "--matches" ||
                           name == "--seed" || name == "--record";
        if (!known) {
            result.error = "unknown option '" + name + "'";
            return result;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            result.error = name + " needs a value";
            return result;
        }

        std::uint64_t number = 0;
        if (name == "--seats") {
            result.error = parseSeats(value, options);
        } else if (name == "--powerups") {
            result.error = parsePowerUps(value, options);
        } else if (name == "--points") {
            if (!parseNumber(value, 1, 99, number))
                result.error = "--points takes a whole number from 1 to 99";
            options.pointsForVictory = static_cast<unsigned>(number);
        } else if (name == "--speed") {
            if (!parseNumber(value, 1, 10, number))
                result.error = "--speed takes a whole number from 1 to 10";
            options.speedSetting = static_cast<unsigned>(number);
        } else if (name == "--radius") {
            if (!parseNumber(value, 1, 10, number))
                result.error = "--radius takes a whole number from 1 to 10";
            options.radiusSetting = static_cast<unsigned>(number);
        } else if (name == "--matches") {
            if (!parseNumber(value, 1, kMaxMatches, number)) {
                result.error = "--matches takes a whole number from 1 to " + std::to_string(kMaxMatches);
            }
            options.matches = static_cast<unsigned>(number);
        } else if (name == "--record") {
            if (value.empty())
                result.error = "--record takes a folder";
            options.recordDirectory = value;
        } else if (name == "--seed") {
            if (!parseNumber(value, 0, 0xffffffffu, number)) {
                result.error = "--seed takes a whole number from 0 to 4294967295";
            }
            options.seed = static_cast<std::uint32_t>(number);
        }
        if (!result.ok()) {
            return result;
        }
    }
    return result;
}

std::string SimulateOptionsParser::usage() {
    return "usage: zeltrix simulate [options]\n"
           "  --seats LIST       two to four of easy|hard|none, comma separated (default easy,hard)\n"
           "  --points N         points for victory, 1..99 (default 10)\n"
           "  --speed N          curve speed setting, 1..10 (default 5)\n"
           "  --radius N         curve radius setting, 1..10 (default 5)\n"
           "  --powerups WHICH   all, none, or a list of invincible, add-point, speed-up,\n"
           "                     just-curves, change-controls, open-walls (default all)\n"
           "  --matches N        matches to play (default 1)\n"
           "  --seed S           fixed random seed: the same seed gives the same matches\n"
           "  --threads          search paths on worker threads as the game does\n"
           "  --json             print the results as JSON\n"
           "  --record DIR       write each match's record into DIR (zeltrix replay plays it)\n";
}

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
