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

FieldSurvey::FieldSurvey(const Grid& sharedGrid, PlayerNumber player) : grid(sharedGrid), own(player) {
    queue.reserve(static_cast<std::size_t>(Grid::kRows) * Grid::kColumns);
}

void FieldSurvey::take(const engine::Vec2& head, const engine::Vec2& heading) {
    headPosition = head;
    headHeading = heading.normalized();
    start = grid.fastFindField(head);
    start.first = std::clamp(start.first, 0, Grid::kRows - 1);
    start.second = std::clamp(start.second, 0, Grid::kColumns - 1);
    Grid::HeadRecords heads;
    others.assign(heads.begin(), heads.begin() + grid.headsOtherThan(own, heads));
    readGrid();
    measureClearance();
    measureSteps();
}

void FieldSurvey::readGrid() {
    for (auto& row : shunned) {
        row.fill(0);
    }
    for (int r = 0; r < Grid::kRows; ++r) {
        for (int c = 0; c < Grid::kColumns; ++c) {
            const GridFieldSnapshot cell = grid.readField(FieldIndex{r, c});
            blocked[r][c] = cell.state == FIELD_BLOCKED ? 1 : 0;
            powerUps[r][c] =
                static_cast<std::int8_t>(cell.state == FIELD_POWER_UP ? cell.powerUpType : kNoPowerUp);
        }
    }
    for (int r = 0; r < Grid::kRows; ++r) {
        for (int c = 0; c < Grid::kColumns; ++c) {
            if (powerUps[r][c] == kNoPowerUp || isWanted(static_cast<PowerUpType>(powerUps[r][c]))) {
                continue;
            }
            markAround(shunned, FieldIndex{r, c}, kShunReach, 1);
        }
    }
    for (auto& row : crowded) {
        row.fill(0);
    }
    for (const Grid::HeadRecord& other : others) {
        const FieldIndex cell = grid.fastFindField(other.tip);
        if (Grid::inBounds(cell)) {
            markAround(crowded, cell, kCrowdReach, 1);
        }
    }
}

void FieldSurvey::measureClearance() {
    // Two sweeps of the chessboard distance, from the top left and from the bottom right;
    // outside the grid counts as blocked.
    auto value = [&](int r, int c) -> int {
        if (r < 0 || r >= Grid::kRows || c < 0 || c >= Grid::kColumns) {
            return 0;
        }
        return clearances[r][c];
    };
    for (int r = 0; r < Grid::kRows; ++r) {
        for (int c = 0; c < Grid::kColumns; ++c) {
            if (blocked[r][c]) {
                clearances[r][c] = 0;
                continue;
            }
            const int best =
                std::min({value(r - 1, c - 1), value(r - 1, c), value(r - 1, c + 1), value(r, c - 1)});
            clearances[r][c] = static_cast<std::uint8_t>(std::min<int>(best + 1, kClearanceCap));
        }
    }
    for (int r = Grid::kRows - 1; r >= 0; --r) {
        for (int c = Grid::kColumns - 1; c >= 0; --c) {
            if (blocked[r][c]) {
                continue;
            }
            const int best =
                std::min({value(r + 1, c + 1), value(r + 1, c), value(r + 1, c - 1), value(r, c + 1)});
            clearances[r][c] =
                static_cast<std::uint8_t>(std::min<int>({clearances[r][c], best + 1, kClearanceCap}));
        }
    }
}

bool FieldSurvey::open(int row, int column) const {
    return row >= 0 && row < Grid::kRows && column >= 0 && column < Grid::kColumns &&
           blocked[row][column] == 0;
}

void FieldSurvey::measureSteps() {
    for (auto& row : stepCounts) {
        row.fill(kUnreached);
    }
    queue.clear();
    stepCounts[start.first][start.second] = 0;
    parents[start.first][start.second] = noneField;
    queue.push_back(start);
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const auto [r, c] = queue[next];
        const std::int16_t reached = static_cast<std::int16_t>(stepCounts[r][c] + 1);
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const int nr = r + dr;
                const int nc = c + dc;
                if ((dr == 0 && dc == 0) || !open(nr, nc) || stepCounts[nr][nc] != kUnreached) {
                    continue;
                }
                if (dr != 0 && dc != 0 && (!open(r + dr, c) || !open(r, c + dc))) {
                    continue;
                }
                stepCounts[nr][nc] = reached;
                parents[nr][nc] = FieldIndex{r, c};
                queue.emplace_back(nr, nc);
            }
        }
    }
}

FieldIndex FieldSurvey::stepBack(const FieldIndex& cell) const {
    return isReached(cell) ? at(parents, cell) : noneField;
}

}  // namespace zeltrix
