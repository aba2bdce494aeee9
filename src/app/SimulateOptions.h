#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "menus/StoredSettings.h"
#include "model/SharedEnums.h"

namespace app {

// The options of `zeltrix simulate`: who sits where and the match settings, as the match
// options scene would give them, plus how many matches to play and how to report them.
struct SimulateOptions {
    // Seats 1 to 4; only PLAYER_TYPE_EASY_CPU, PLAYER_TYPE_HARD_CPU and PLAYER_TYPE_NONE.
    std::array<zeltrix::CurveGamePlayerType, 4> seats{zeltrix::PLAYER_TYPE_EASY_CPU,
                                                      zeltrix::PLAYER_TYPE_HARD_CPU,
                                                      zeltrix::PLAYER_TYPE_NONE, zeltrix::PLAYER_TYPE_NONE};
    unsigned pointsForVictory = zeltrix::settings::kDefaultPointsToVictory;
    unsigned speedSetting = zeltrix::settings::kDefaultCurveSpeed;
    unsigned radiusSetting = zeltrix::settings::kDefaultCurveRadius;
    std::vector<zeltrix::PowerUpType> powerUps{
        zeltrix::POWER_UP_INVINCIBLE,      zeltrix::POWER_UP_ADD_POINT,
        zeltrix::POWER_UP_SPEED_UP,        zeltrix::POWER_UP_JUST_CURVES,
        zeltrix::POWER_UP_CHANGE_CONTROLS, zeltrix::POWER_UP_BREAK_THROUGH_WALLS};
    unsigned matches = 1;
    // Without a seed the generator is seeded from the system and the seed used is reported.
    std::optional<std::uint32_t> seed;
    // Real worker threads for the searches instead of planning inside the frame; the
    // outcome then depends on timing.
    bool threads = false;
    bool json = false;
    // Empty: no records. Otherwise every match's record is written into this folder.
    std::string recordDirectory;
    // Guards against a match that never ends: a round is stopped after this much simulated
    // time, a match after this many rounds; either leaves the match unfinished.
    double maxRoundSeconds = 600.0;
    unsigned maxRounds = 1000;
};

// Parses the arguments after "simulate" as OptionTable.h says. Unknown options, bad values,
// human seats and fewer than two filled seats are errors with a message for the user.
class SimulateOptionsParser {
public:
    struct Result {
        SimulateOptions options;
        std::string error;  // empty on success
        bool help = false;
        bool ok() const { return error.empty(); }
    };

    static constexpr int kUsageExitCode = 2;

    static Result parse(const std::vector<std::string>& arguments);
    static std::string usage();
    // The option's name of a power-up kind: "invincible", "add-point", "speed-up",
    // "just-curves", "change-controls", "open-walls".
    static const char* powerUpName(zeltrix::PowerUpType type);
};

}  // namespace app
