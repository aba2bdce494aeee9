// Feeds arbitrary argument lists (the input split at NUL bytes) to the parser of the
// arguments after `zeltrix simulate`. Beyond not crashing: what it accepts is a match the
// simulator can play, and the same arguments always give the same answer.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/SimulateOptions.h"
#include "menus/StoredSettings.h"

namespace {

[[noreturn]] void failed(const char* what) {
    std::fprintf(stderr, "simulate-options fuzzer: %s\n", what);
    std::abort();
}

// Both ends belong to the range. The bounds are converted to unsigned, so this works only for
// ranges that do not start below zero.
bool within(unsigned value, zeltrix::settings::SettingRange range) {
    return value >= static_cast<unsigned>(range.lowest) && value <= static_cast<unsigned>(range.highest);
}

// Compares field by field, so a field added to SimulateOptions takes part only once it is listed
// here.
bool sameOptions(const app::SimulateOptions& a, const app::SimulateOptions& b) {
    return a.seats == b.seats && a.pointsForVictory == b.pointsForVictory &&
           a.speedSetting == b.speedSetting && a.radiusSetting == b.radiusSetting &&
           a.powerUps == b.powerUps && a.matches == b.matches && a.seed == b.seed && a.threads == b.threads &&
           a.json == b.json;
}

// Expects the options of a successful parse that did not ask for help; other results need not
// describe a match.
void checkPlayable(const app::SimulateOptions& o) {
    int filled = 0;
    for (zeltrix::CurveGamePlayerType seat : o.seats) {
        if (seat == zeltrix::PLAYER_TYPE_HUMAN) {
            failed("accepted a human seat");
        }
        if (seat != zeltrix::PLAYER_TYPE_NONE && seat != zeltrix::PLAYER_TYPE_EASY_CPU &&
            seat != zeltrix::PLAYER_TYPE_HARD_CPU) {
            failed("accepted a seat kind that is none of easy, hard, none");
        }
        filled += seat != zeltrix::PLAYER_TYPE_NONE ? 1 : 0;
    }
    // Empty seats may stand between filled ones: easy, none, hard counts as two players and
    // passes.
    if (filled < 2) {
        failed("accepted a match of fewer than two players");
    }
    namespace settings = zeltrix::settings;
    if (!within(o.pointsForVictory, settings::kPointsToVictoryRange) ||
        !within(o.speedSetting, settings::kCurveSpeedRange) ||
        !within(o.radiusSetting, settings::kCurveRadiusRange)) {
        failed("accepted a match setting outside its range");
    }
    if (o.matches < 1) {
        failed("accepted zero matches");
    }
    // Checked before the pairwise comparison below, which therefore handles six entries at most,
    // or 15 pairs.
    if (o.powerUps.size() > 6) {
        failed("accepted more power-up kinds than there are");
    }
    for (std::size_t i = 0; i < o.powerUps.size(); ++i) {
        if (app::SimulateOptionsParser::powerUpName(o.powerUps[i]) == nullptr) {
            failed("accepted a power-up kind without a name");
        }
        // Each entry is compared with the earlier ones only, so every pair is met once: entry 2
        // against entries 0 and 1.
        for (std::size_t j = 0; j < i; ++j) {
            if (o.powerUps[i] == o.powerUps[j]) {
                failed("listed a power-up kind twice");
            }
        }
    }
    // The finiteness test is needed beside the sign test: infinity is greater than zero, and NaN
    // <= 0 is false, so both would pass without it.
    if (!std::isfinite(o.maxRoundSeconds) || o.maxRoundSeconds <= 0 || o.maxRounds < 1) {
        failed("the guards against an endless match are gone");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    // Empty input gives an empty list. Otherwise there is one argument more than there are NUL
    // bytes, so a lone NUL gives two empty arguments.
    if (!text.empty()) {
        std::size_t start = 0;
        while (true) {
            const std::size_t nul = text.find('\0', start);
            arguments.push_back(
                text.substr(start, nul == std::string::npos ? std::string::npos : nul - start));
            if (nul == std::string::npos) {
                break;
            }
            start = nul + 1;
        }
    }
    // Both calls get the same unchanged list, so a difference can only come from something outside
    // it, such as state kept between calls.
    const app::SimulateOptionsParser::Result first = app::SimulateOptionsParser::parse(arguments);
    const app::SimulateOptionsParser::Result again = app::SimulateOptionsParser::parse(arguments);
    if (first.error != again.error || first.help != again.help ||
        (first.ok() && !sameOptions(first.options, again.options))) {
        failed("the same arguments parsed twice gave different answers");
    }
    // A request for help succeeds without having to describe a playable match, so its options are
    // not checked.
    if (first.ok() && !first.help) {
        checkPlayable(first.options);
    }
    return 0;
}
