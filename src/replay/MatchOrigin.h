#pragma once

#include <array>
#include <vector>

#include "replay/MatchRecord.h"

namespace zeltrix {

// Where a match begins. Every match starts its random sequence afresh from a seed drawn
// from the shared generator (so a game seeded from the device gets a fresh match, and a
// seeded test or simulation the same one every time), then takes the power-up strip the
// process is at and the design size; that, with the seats and options, is the start a
// record keeps and a replay restores. Call begin before the match's players are made: they
// draw from the sequence as they are built. Main thread only.
class MatchOrigin {
public:
    static MatchRecord begin(const std::array<CurveGamePlayerType, 4>& seats, unsigned pointsForVictory,
                             unsigned speedSetting, unsigned radiusSetting,
                             const std::vector<PowerUpType>& powerUps);
    // Seeds the shared generator and sets the power-up strip as the record's match began,
    // and the director's design size to the record's.
    static void restore(const MatchRecord& record);
};

}  // namespace zeltrix
