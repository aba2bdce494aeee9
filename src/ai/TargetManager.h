#pragma once

#include "model/FieldIndex.h"
#include "platform/engine/Vec2.h"

namespace zeltrix {

class Grid;

// The easy CPU player's goal chooser: always the emptiest, cheapest part of the field.
//
// The field's rows 0 … 26 and columns 0 … 50 are tiled by 3 × 3 blocks; the goal is the
// centre of the block whose nine costs sum lowest, the first one in the scan (rows of blocks
// from the top, left to right) among equal sums. Trails raise a block's sum, power-ups lower
// it. Reads the grid under its cell locks, so it may run on a worker thread while the main
// thread writes the grid. The grid is not owned.
class TargetManager {
public:
    explicit TargetManager(Grid* grid);
    virtual ~TargetManager() = default;

    // The centre of the emptiest block.
    virtual FieldIndex nextGoal();
    // Ignores the head position: the centre of the emptiest block.
    virtual FieldIndex nextGoal(const engine::Vec2& headPosition);
    // The goal seen from the head moving along heading; here nextGoal(headPosition).
    virtual FieldIndex nextGoal(const engine::Vec2& headPosition, const engine::Vec2& heading);

protected:
    Grid* grid_;
};

}  // namespace zeltrix
