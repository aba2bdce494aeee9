#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/FieldIndex.h"
#include "model/Grid.h"
#include "model/SharedEnums.h"
#include "platform/engine/Vec2.h"

namespace zeltrix {

// What the hard CPU player knows of the field for one plan, read from the occupancy grid once:
// which cells a trail passed (blocked), how far each cell lies from the nearest blocked one
// (clearance, in cells, counting diagonal steps as one), how many steps the head needs to
// reach it without crossing a trail, the power-ups, and where the other heads are.
//
// A step goes to one of the eight surrounding cells, diagonally only where both cells beside
// the diagonal are open too, so a way never slips between two corners of a trail.
//
// One survey belongs to one player's plans and is used by one thread at a time. The grid is
// not owned and is read through readField.
class FieldSurvey {
public:
    static constexpr std::int16_t kUnreached = INT16_MAX;
    static constexpr std::uint8_t kClearanceCap = 8;
    static constexpr int kNoPowerUp = -1;

    FieldSurvey(const Grid& sharedGrid, PlayerNumber player);

    // Reads the grid and measures the field from the head.
    void take(const engine::Vec2& head, const engine::Vec2& heading);

    bool isBlocked(const FieldIndex& cell) const { return open_[slotOf(cell)] == 0; }
    std::uint8_t clearance(const FieldIndex& cell) const { return clearances_[slotOf(cell)]; }
    std::int16_t steps(const FieldIndex& cell) const { return stepCounts_[slotOf(cell)]; }
    bool isReached(const FieldIndex& cell) const { return steps(cell) != kUnreached; }
    // The kind of the power-up centred in the cell, or kNoPowerUp.
    int powerUpAt(const FieldIndex& cell) const { return at(powerUps_, cell); }
    // The cell one step nearer the head on a shortest way; noneField for the head's own cell
    // and for cells not reached.
    FieldIndex stepBack(const FieldIndex& cell) const;
    // Whether a cell lies within two cells of a power-up the player does not want.
    bool isNearUnwantedPowerUp(const FieldIndex& cell) const { return at(shunned_, cell) != 0; }

    const engine::Vec2& head() const { return headPosition_; }
    const engine::Vec2& heading() const { return headHeading_; }
    const FieldIndex& headCell() const { return start_; }
    const std::vector<Grid::HeadRecord>& otherHeads() const { return others_; }
    // Whether a cell lies within three cells of another head.
    bool isNearOtherHead(const FieldIndex& cell) const { return at(crowded_, cell) != 0; }
    const Grid& getGrid() const { return grid_; }

    static bool isWanted(PowerUpType kind) {
        return kind == POWER_UP_ADD_POINT || kind == POWER_UP_INVINCIBLE;
    }

private:
    template <typename T>
    using CellArray = std::array<std::array<T, Grid::kColumns>, Grid::kRows>;

    template <typename T>
    static T at(const CellArray<T>& cells, const FieldIndex& cell) {
        return cells[cell.first][cell.second];
    }

    // Open, clearance and step counts are kept on the grid with a frame of one blocked cell
    // around it, row by row, so that a step never needs a bounds test.
    static constexpr int kFramedColumns = Grid::kColumns + 2;
    static constexpr int kFramedCells = (Grid::kRows + 2) * kFramedColumns;
    template <typename T>
    using FramedArray = std::array<T, kFramedCells>;
    static int slotOf(const FieldIndex& cell) { return (cell.first + 1) * kFramedColumns + cell.second + 1; }
    static FieldIndex cellOf(int slot) { return {slot / kFramedColumns - 1, slot % kFramedColumns - 1}; }

    void readGrid();
    void measureClearance();
    void measureSteps();

    const Grid& grid_;
    PlayerNumber own_;
    engine::Vec2 headPosition_;
    engine::Vec2 headHeading_;
    FieldIndex start_{0, 0};
    std::vector<Grid::HeadRecord> others_;

    Grid::FieldSnapshots cells_{};
    // The cells of power-ups not wanted, found by readGrid.
    std::array<FieldIndex, Grid::kCells> unwanted_{};
    // Bit c of row r: whether cell (r, c) is open.
    std::array<std::uint64_t, Grid::kRows> openRows_{};
    FramedArray<std::uint8_t> open_{};
    FramedArray<std::uint8_t> clearances_{};
    FramedArray<std::int16_t> stepCounts_{};
    FramedArray<std::int16_t> parentSlots_{};
    FramedArray<std::uint8_t> enterable_{};
    CellArray<std::int8_t> powerUps_{};
    CellArray<std::uint8_t> shunned_{};
    CellArray<std::uint8_t> crowded_{};
    // The slots in the order measureSteps reaches them; each cell at most once.
    std::array<std::int16_t, Grid::kCells> queue_{};
};

}  // namespace zeltrix
