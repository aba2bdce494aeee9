#pragma once

#include "ai/TargetManager.h"

namespace zeltrix {

// The hard CPU player's goal chooser: the most attractive power-up on the field, by
// DistanceOrdering's score; fallbackField (10, 10) when the grid shows none. The plan's rest
// still goes to the emptiest block. Reads the grid under its cell locks, like TargetManager.
class FindPowerUpTargetManager : public TargetManager {
public:
    explicit FindPowerUpTargetManager(Grid* grid);

    // The centre of the emptiest block, as TargetManager chooses it.
    FieldIndex nextGoal() override;
    // The power-up cell that scores lowest seen from the head position (of equal scores the
    // first in row-major order), or fallbackField when no cell holds a power-up.
    FieldIndex nextGoal(const engine::Vec2& headPosition) override;
};

}  // namespace zeltrix
