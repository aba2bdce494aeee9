#include "ai/FieldSurvey.h"

#include <algorithm>

namespace zeltrix {

namespace {

constexpr int kShunReach = 2;
constexpr int kCrowdReach = 3;

template <typename T, typename Mark>
void markAround(T& cells, const FieldIndex& centre, int reach, Mark mark) {
    for (int i = std::max(0, centre.first - reach); i <= std::min(Grid::kRows - 1, centre.first + reach);
         ++i) {
        for (int j = std::max(0, centre.second - reach);
             j <= std::min(Grid::kColumns - 1, centre.second + reach); ++j) {
            cells[i][j] = mark;
        }
    }
}

}  // namespace

FieldSurvey::FieldSurvey(const Grid& sharedGrid, PlayerNumber player) : grid_(sharedGrid), own_(player) {
    queue_.reserve(static_cast<std::size_t>(Grid::kRows) * Grid::kColumns);
}

void FieldSurvey::take(const engine::Vec2& head, const engine::Vec2& heading) {
    headPosition_ = head;
    headHeading_ = heading.normalized();
    start_ = grid_.fastFindField(head);
    start_.first = std::clamp(start_.first, 0, Grid::kRows - 1);
    start_.second = std::clamp(start_.second, 0, Grid::kColumns - 1);
    Grid::HeadRecords heads;
    others_.assign(heads.begin(), heads.begin() + grid_.headsOtherThan(own_, heads));
    readGrid();
    measureClearance();
    measureSteps();
}

void FieldSurvey::readGrid() {
    for (auto& row : shunned_) {
        row.fill(0);
    }
    open_.fill(0);
    for (int r = 0; r < Grid::kRows; ++r) {
        for (int c = 0; c < Grid::kColumns; ++c) {
            const FieldIndex index{r, c};
            const GridFieldSnapshot cell = grid_.readField(index);
            open_[slotOf(index)] = cell.state == FIELD_BLOCKED ? 0 : 1;
            powerUps_[r][c] =
                static_cast<std::int8_t>(cell.state == FIELD_POWER_UP ? cell.powerUpType : kNoPowerUp);
        }
    }
    for (int r = 0; r < Grid::kRows; ++r) {
        for (int c = 0; c < Grid::kColumns; ++c) {
            if (powerUps_[r][c] == kNoPowerUp || isWanted(static_cast<PowerUpType>(powerUps_[r][c]))) {
                continue;
            }
            markAround(shunned_, FieldIndex{r, c}, kShunReach, 1);
        }
    }
    for (auto& row : crowded_) {
        row.fill(0);
    }
    for (const Grid::HeadRecord& other : others_) {
        const FieldIndex cell = grid_.fastFindField(other.tip);
        if (Grid::inBounds(cell)) {
            markAround(crowded_, cell, kCrowdReach, 1);
        }
    }
}

void FieldSurvey::measureClearance() {
    // Two sweeps of the chessboard distance, from the top left and from the bottom right;
    // the frame around the grid is blocked.
    clearances_.fill(0);
    constexpr int kW = kFramedColumns;
    for (int r = 0; r < Grid::kRows; ++r) {
        for (int slot = slotOf({r, 0}), end = slot + Grid::kColumns; slot < end; ++slot) {
            if (open_[slot] == 0) {
                continue;
            }
            const int best = std::min(std::min(clearances_[slot - kW - 1], clearances_[slot - kW]),
                                      std::min(clearances_[slot - kW + 1], clearances_[slot - 1]));
            clearances_[slot] = static_cast<std::uint8_t>(std::min<int>(best + 1, kClearanceCap));
        }
    }
    for (int r = Grid::kRows - 1; r >= 0; --r) {
        for (int slot = slotOf({r, Grid::kColumns - 1}), end = slot - Grid::kColumns; slot > end; --slot) {
            if (open_[slot] == 0) {
                continue;
            }
            const int best = std::min(std::min(clearances_[slot + kW + 1], clearances_[slot + kW]),
                                      std::min(clearances_[slot + kW - 1], clearances_[slot + 1]));
            clearances_[slot] = static_cast<std::uint8_t>(std::min<int>(clearances_[slot], best + 1));
        }
    }
}

void FieldSurvey::measureSteps() {
    stepCounts_.fill(kUnreached);
    // Open and not reached yet: one test per step instead of two.
    enterable_ = open_;
    queue_.clear();
    const int first = slotOf(start_);
    enterable_[first] = 0;
    stepCounts_[first] = 0;
    parentSlots_[first] = -1;
    queue_.push_back(static_cast<std::int16_t>(first));
    constexpr int kW = kFramedColumns;
    // In the order of rows, then columns, from up-left to down-right; each diagonal with the
    // two straight steps it passes between.
    struct Step {
        int offset;
        int sideA;
        int sideB;
    };
    static constexpr Step kSteps[] = {
        {-kW - 1, -kW, -1}, {-kW, 0, 0},      {-kW + 1, -kW, 1}, {-1, 0, 0},
        {1, 0, 0},          {kW - 1, kW, -1}, {kW, 0, 0},        {kW + 1, kW, 1},
    };
    for (std::size_t next = 0; next < queue_.size(); ++next) {
        const int from = queue_[next];
        const auto reached = static_cast<std::int16_t>(stepCounts_[from] + 1);
        for (const Step& step : kSteps) {
            const int to = from + step.offset;
            if (enterable_[to] == 0) {
                continue;
            }
            if (step.sideA != 0 && (open_[from + step.sideA] == 0 || open_[from + step.sideB] == 0)) {
                continue;
            }
            enterable_[to] = 0;
            stepCounts_[to] = reached;
            parentSlots_[to] = static_cast<std::int16_t>(from);
            queue_.push_back(static_cast<std::int16_t>(to));
        }
    }
}

FieldIndex FieldSurvey::stepBack(const FieldIndex& cell) const {
    if (!isReached(cell)) {
        return noneField;
    }
    const int parent = parentSlots_[slotOf(cell)];
    return parent < 0 ? noneField : cellOf(parent);
}

}  // namespace zeltrix
