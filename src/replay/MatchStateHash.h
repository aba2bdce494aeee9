#pragma once

#include <cstdint>

#include "model/PlayerList.h"

namespace zeltrix {

class PowerUpActivator;

// A 64-bit FNV-1a digest of everything a match's future depends on: every player's points,
// state, speeds, power-up flags, steering rule and each section of its curve (the exact bits
// of every coordinate), the power-ups lying or running, the random generator's whole state
// and the power-up strip, and the steps the round has run. Two runs of a match agree from
// some point on exactly when their digests there agree (up to a hash collision).
class MatchStateHash {
public:
    // activator may be null (a match without power-ups).
    static std::uint64_t of(const PlayerList& players, const PowerUpActivator* activator,
                            std::uint64_t stepsInRound);
};

}  // namespace zeltrix
