/*
 * Scans the field block by block and keeps the centre with the lowest cost sum. Costs are read one
 * cell at a time, so a sum can mix values from before and after a concurrent write.
 */
#include "ai/TargetManager.h"

#include <limits>

#include "model/Grid.h"

namespace zeltrix {

namespace {
// Centres run 1, 4, ... 25 and 1, 4, ... 49, so the last block covers rows 24 to 26 and columns 48
// to 50.
constexpr int kLastBlockRow = 25;
constexpr int kLastBlockColumn = 49;
constexpr float kOutsideCellCost = 500.0f;
}  // namespace

TargetManager::TargetManager(Grid* sharedGrid) : grid_(sharedGrid) {}

FieldIndex TargetManager::nextGoal() {
    float best = std::numeric_limits<float>::infinity();
    FieldIndex goal{0, 0};
    for (int row = 1; row <= kLastBlockRow; row += 3) {
        for (int column = 1; column <= kLastBlockColumn; column += 3) {
            float sum = 0.0f;
            for (int r = row - 1; r <= row + 1; ++r) {
                for (int c = column - 1; c <= column + 1; ++c) {
                    const FieldIndex cell{r, c};
                    sum += Grid::inBounds(cell) ? static_cast<float>(grid_->readField(cell).cost)
                                                : kOutsideCellCost;
                }
            }
            // The strict comparison keeps the earlier block when sums are equal.
            if (sum < best) {
                best = sum;
                goal = FieldIndex{row, column};
            }
        }
    }
    return goal;
}

FieldIndex TargetManager::nextGoal(const engine::Vec2& /*headPosition*/) {
    return nextGoal();
}

FieldIndex TargetManager::nextGoal(const engine::Vec2& headPosition, const engine::Vec2& /*heading*/) {
    return nextGoal(headPosition);
}

}  // namespace zeltrix
