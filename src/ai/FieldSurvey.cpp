#include "ai/FieldSurvey.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zeltrix {

namespace {

constexpr int kShunReach = 2;
constexpr int kCrowdReach = 3;

// The square is clipped to the grid: with reach 2, a centre in row 0 marks rows 0 to 2.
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

FieldSurvey::FieldSurvey(const Grid& sharedGrid, PlayerNumber player) : grid_(sharedGrid), own_(player) {}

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
    grid_.readAllFields(cells_);
    for (auto& row : shunned_) {
        row.fill(0);
    }
    int unwantedCount = 0;
    for (int r = 0; r < Grid::kRows; ++r) {
        std::uint64_t openBits = 0;
        const GridFieldSnapshot* row = cells_.data() + Grid::snapshotIndex({r, 0});
        std::uint8_t* openRow = open_.data() + slotOf({r, 0});
        for (int c = 0; c < Grid::kColumns; ++c) {
            const GridFieldState state = row[c].state;
            const bool isOpen = state != FIELD_BLOCKED;
            openRow[c] = isOpen ? 1 : 0;
            openBits |= static_cast<std::uint64_t>(isOpen) << c;
            const bool isPowerUp = state == FIELD_POWER_UP;
            powerUps_[r][c] = static_cast<std::int8_t>(isPowerUp ? row[c].powerUpType : kNoPowerUp);
            if (isPowerUp && !isWanted(row[c].powerUpType)) {
                unwanted_[unwantedCount++] = FieldIndex{r, c};
            }
        }
        openRows_[r] = openBits;
    }
    for (int i = 0; i < unwantedCount; ++i) {
        markAround(shunned_, unwanted_[i], kShunReach, 1);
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

namespace {

constexpr std::uint64_t kRowBits = (std::uint64_t{1} << Grid::kColumns) - 1;
static_assert(Grid::kColumns <= 62, "a row and its two sides fit one word");

// The cells of a row whose left and right neighbours are in the row too (outside the row
// counts as blocked).
std::uint64_t withBothSides(std::uint64_t row) {
    return row & (row << 1) & (row >> 1) & kRowBits;
}

// Eight bits of a row as eight bytes of 0 or 1, the lowest bit in the lowest byte.
std::uint64_t bitsAsBytes(std::uint64_t eightBits) {
    const std::uint64_t picked = (eightBits * 0x0101010101010101u) & 0x8040201008040201u;
    // Each byte holds 0 or its one bit; adding 0x7f carries that into the byte's top bit.
    return ((picked + 0x7f7f7f7f7f7f7f7fu) & 0x8080808080808080u) >> 7;
}

// Writes the word's bytes lowest first.
void storeBytes(std::uint8_t* to, std::uint64_t bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(to, &bytes, sizeof bytes);
    } else {
        for (std::size_t b = 0; b < sizeof bytes; ++b) {
            to[b] = static_cast<std::uint8_t>(bytes >> (8 * b));
        }
    }
}

}  // namespace

void FieldSurvey::measureClearance() {
    // The chessboard distance to the nearest blocked cell (the frame around the grid is
    // blocked), counted up to kClearanceCap: a cell's clearance is the number of times the
    // open cells can be shrunk by one ring of neighbours, starting with the open cells
    // themselves, before it drops out. A row of cells is one word, so a shrink is a few word
    // operations a row, and every row adds its cells' bytes eight at a time.
    constexpr int kWordBytes = 8;
    constexpr int kWordsPerRow = (Grid::kColumns + kWordBytes - 1) / kWordBytes;
    std::array<std::array<std::uint64_t, kWordsPerRow>, Grid::kRows> counts{};
    std::array<std::uint64_t, Grid::kRows> ring = openRows_;
    std::array<std::uint64_t, Grid::kRows> sides{};
    for (int shrink = 0; shrink < kClearanceCap; ++shrink) {
        bool any = false;
        for (int r = 0; r < Grid::kRows; ++r) {
            sides[r] = 0;
            if (ring[r] == 0) {
                continue;
            }
            any = true;
            for (int w = 0; w < kWordsPerRow; ++w) {
                counts[r][w] += bitsAsBytes((ring[r] >> (kWordBytes * w)) & 0xffu);
            }
            sides[r] = withBothSides(ring[r]);
        }
        if (!any) {
            break;
        }
        for (int r = 0; r < Grid::kRows; ++r) {
            const std::uint64_t above = r > 0 ? sides[r - 1] : 0;
            const std::uint64_t below = r + 1 < Grid::kRows ? sides[r + 1] : 0;
            ring[r] = above & sides[r] & below;
        }
    }
    // Whole words per row: the bytes past the last column land on the frame, as zeros.
    static_assert(kWordsPerRow * kWordBytes <= kFramedColumns);
    for (int r = 0; r < Grid::kRows; ++r) {
        std::uint8_t* row = clearances_.data() + slotOf({r, 0});
        for (int w = 0; w < kWordsPerRow; ++w) {
            storeBytes(row + kWordBytes * w, counts[r][w]);
        }
    }
}

void FieldSurvey::measureSteps() {
    stepCounts_.fill(kUnreached);
    // Open and not reached yet: one test per step instead of two.
    enterable_ = open_;
    const int first = slotOf(start_);
    enterable_[first] = 0;
    stepCounts_[first] = 0;
    parentSlots_[first] = -1;
    int queued = 0;
    queue_[queued++] = static_cast<std::int16_t>(first);
    constexpr int kW = kFramedColumns;
    // The steps in the order of rows, then columns, from up-left to down-right; a diagonal
    // also needs the two straight steps it passes between to be open.
    for (int next = 0; next < queued; ++next) {
        const int from = queue_[next];
        const auto reached = static_cast<std::int16_t>(stepCounts_[from] + 1);
        const auto enter = [&](int to) {
            enterable_[to] = 0;
            stepCounts_[to] = reached;
            parentSlots_[to] = static_cast<std::int16_t>(from);
            queue_[queued++] = static_cast<std::int16_t>(to);
        };
        const bool up = open_[from - kW] != 0;
        const bool down = open_[from + kW] != 0;
        const bool left = open_[from - 1] != 0;
        const bool right = open_[from + 1] != 0;
        if (enterable_[from - kW - 1] != 0 && up && left) {
            enter(from - kW - 1);
        }
        if (enterable_[from - kW] != 0) {
            enter(from - kW);
        }
        if (enterable_[from - kW + 1] != 0 && up && right) {
            enter(from - kW + 1);
        }
        if (enterable_[from - 1] != 0) {
            enter(from - 1);
        }
        if (enterable_[from + 1] != 0) {
            enter(from + 1);
        }
        if (enterable_[from + kW - 1] != 0 && down && left) {
            enter(from + kW - 1);
        }
        if (enterable_[from + kW] != 0) {
            enter(from + kW);
        }
        if (enterable_[from + kW + 1] != 0 && down && right) {
            enter(from + kW + 1);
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
