#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/SharedEnums.h"

namespace zeltrix {

// One stretch of steps in which a player steered the same way.
struct SteeringRun {
    Direction direction = DIRECTION_STRAIGHT;  // STRAIGHT, LEFT or RIGHT
    std::uint32_t steps = 0;

    bool operator==(const SteeringRun&) const = default;
};

struct RecordedRound {
    std::uint32_t steps = 0;
    // MatchStateHash after the round's last step.
    std::uint64_t endHash = 0;
    // One list per player, in the match's order (filled seats in seat order); each list's
    // steps add up to `steps`.
    std::vector<std::vector<SteeringRun>> steering;

    bool operator==(const RecordedRound&) const = default;
};

// Everything a match is a function of, and what it gave at every round end: the start
// (build, seed, power-up strip, design size, seats, the three options, the enabled
// power-ups) and each player's steering in every step. docs/match-records.md describes the
// file.
struct MatchRecord {
    static constexpr std::uint16_t kFormatVersion = 1;

    std::string build;
    std::uint32_t seed = 0;
    std::uint8_t stripIndex = 0;
    float designWidth = 480.0f;
    float designHeight = 320.0f;
    std::array<CurveGamePlayerType, 4> seats{PLAYER_TYPE_NONE, PLAYER_TYPE_NONE, PLAYER_TYPE_NONE,
                                             PLAYER_TYPE_NONE};
    std::uint32_t pointsForVictory = 10;
    std::uint32_t speedSetting = 5;
    std::uint32_t radiusSetting = 5;
    std::vector<PowerUpType> powerUps;  // in type order
    // The last round gave the match its winner (a simulated match may be stopped first).
    bool finished = false;
    std::vector<RecordedRound> rounds;

    std::size_t playerCount() const;

    bool operator==(const MatchRecord&) const = default;
};

}  // namespace zeltrix
