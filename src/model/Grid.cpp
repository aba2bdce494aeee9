/*
 * Keeps the map of states and costs that path searches read. Heads and power-ups come in as
 * points, fastFindField turns each point into a cell, and forEachCellAround changes the block of
 * cells about it. The thread that runs initializeGrid becomes the writer, so that call must come
 * before the others. A pass that writes cells asks mayBeReadElsewhere first and takes cell locks
 * only while a reader is announced. Head tips travel apart from the cells, as atomic words, and
 * both resets forget them before touching the cells.
 */
#include "model/Grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "model/Constants.h"
#include "model/Section.h"

namespace zeltrix {

namespace {

constexpr std::int32_t kStampReach = 2;
constexpr float kPowerUpCostChange = 75.0f;

// A cell's lock, taken only while another thread may read the grid.
class CellWriteGuard {
public:
    // The choice is made once, here, so the destructor unlocks exactly what was locked even if the
    // last reader leaves in between. The mutex is not recursive: a second guard on the same cell
    // inside the first one's scope would deadlock while readers exist.
    CellWriteGuard(const GridFieldInformation& cell, bool shared)
        : mutex_(shared ? cell.cellMutex.get() : nullptr) {
        if (mutex_ != nullptr) {
            mutex_->lock();
        }
    }
    CellWriteGuard(const CellWriteGuard&) = delete;
    CellWriteGuard& operator=(const CellWriteGuard&) = delete;
    ~CellWriteGuard() {
        if (mutex_ != nullptr) {
            mutex_->unlock();
        }
    }

private:
    std::mutex* mutex_;
};

// The float sum truncated to an integer, held inside the int range so the conversion
// stays defined for a cell stamped for a very long time.
std::int32_t addToCost(std::int32_t cost, float delta) {
    const float sum = static_cast<float>(cost) + delta;
    constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
    constexpr float kMin = -2147483648.0f;
    // Negated so that a NaN sum ends here too instead of reaching the cast. Above 2^24 a float
    // cannot hold every integer, so very large costs move in rounded steps.
    if (!(sum < kMax)) {
        return static_cast<std::int32_t>(kMax);
    }
    if (sum < kMin) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(sum);
}

// 200 for the centre, 20 less per row and per column of offset.
float stampCost(std::int32_t rowOffset, std::int32_t columnOffset) {
    // With offsets of at most 2 this runs from 200 down to 120 at a corner (200 - 40 - 40). A
    // kStampReach above 5 would make the corners negative, and a stamp would then lower their
    // cost.
    return 200.0f - 20.0f * static_cast<float>(std::abs(columnOffset)) -
           20.0f * static_cast<float>(std::abs(rowOffset));
}

}  // namespace

boost::shared_ptr<Grid> Grid::sharedGrid() {
    static const boost::shared_ptr<Grid> grid = [] {
        boost::shared_ptr<Grid> g(new Grid());
        // Runs inside the static's initialiser, so no caller can get the pointer before the cells
        // exist. Whichever thread makes the first call is recorded as the writer.
        g->initializeGrid();
        return g;
    }();
    return grid;
}

bool Grid::isBorder(std::int32_t row, std::int32_t column) {
    return row == 0 || row == kRows - 1 || column == 0 || column == kColumns - 1;
}

void Grid::initializeGrid() {
    windowCentre_ = Constants::screenCenter(0.0f, 0.0f);
    const engine::Vec2 upperLeft = Constants::fieldUpperLeft();
    writerThread_ = std::this_thread::get_id();
    cells_.clear();
    cells_.reserve(static_cast<std::size_t>(kRows) * kColumns);
    for (std::int32_t i = 0; i < kRows; ++i) {
        for (std::int32_t j = 0; j < kColumns; ++j) {
            // Half a cell in from the corner, then whole cells; y falls as the row grows. Cell (2,
            // 3) has its centre at (ulx + 28, uly - 20). The loop order must match cellAt's row *
            // kColumns + column.
            const engine::Vec2 centre(upperLeft.x + 4.0f + kCellSize * static_cast<float>(j),
                                      upperLeft.y - 4.0f - kCellSize * static_cast<float>(i));
            cells_.emplace_back(FIELD_FREE, centre, isBorder(i, j) ? kBorderCellCost : kFreeCellCost);
        }
    }
}

void Grid::restoreInitialState() {
    const bool shared = mayBeReadElsewhere();
    forgetAllHeads();
    for (std::int32_t i = 0; i < kRows; ++i) {
        for (std::int32_t j = 0; j < kColumns; ++j) {
            GridFieldInformation& cell = cellAt(i, j);
            const CellWriteGuard lock(cell, shared);
            // Border cells become free here as well, whereas resetGrid blocks them; their cost
            // also returns to kBorderCellCost, dropping what stamps had added.
            cell.state = FIELD_FREE;
            cell.powerUpType = POWER_UP_INVINCIBLE;
            cell.cost = isBorder(i, j) ? kBorderCellCost : kFreeCellCost;
        }
    }
}

namespace {

// x takes the high 32 bits and y the low ones, so a single atomic store keeps the two coordinates
// of a point together. kNoHead, all ones, would unpack to two NaNs, so no finite tip can be
// mistaken for it.
std::uint64_t pack(const engine::Vec2& v) {
    return (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v.x)) << 32) |
           std::bit_cast<std::uint32_t>(v.y);
}

engine::Vec2 unpack(std::uint64_t bits) {
    return {std::bit_cast<float>(static_cast<std::uint32_t>(bits >> 32)),
            std::bit_cast<float>(static_cast<std::uint32_t>(bits))};
}

}  // namespace

void Grid::noteHead(PlayerNumber player, const engine::Vec2& tip, const engine::Vec2& heading) {
    const auto index = static_cast<std::size_t>(player);
    if (index < heads_.size()) {
        headings_[index].store(pack(heading.normalized()), std::memory_order_relaxed);
        heads_[index].store(pack(tip), std::memory_order_relaxed);
    }
}

void Grid::forgetHead(PlayerNumber player) {
    const auto index = static_cast<std::size_t>(player);
    if (index < heads_.size()) {
        heads_[index].store(kNoHead, std::memory_order_relaxed);
    }
}

void Grid::beginConcurrentReads() {
    concurrentReaders_.fetch_add(1, std::memory_order_relaxed);
}

void Grid::endConcurrentReads() {
    // The release pairs with the acquire in mayBeReadElsewhere: once the writer sees zero, the
    // readers' last reads are over before its unlocked writes begin. The count can fall during a
    // pass, which costs only needless locking; it must not rise then, which holds because the
    // writer itself announces readers.
    concurrentReaders_.fetch_sub(1, std::memory_order_release);
}

bool Grid::mayBeReadElsewhere() const {
    return concurrentReaders_.load(std::memory_order_acquire) > 0;
}

void Grid::forgetAllHeads() {
    for (auto& head : heads_) {
        head.store(kNoHead, std::memory_order_relaxed);
    }
}

int Grid::headsOtherThan(PlayerNumber player, HeadRecords& heads) const {
    int count = 0;
    for (std::size_t i = 0; i < heads_.size(); ++i) {
        // Loaded once, so a head forgotten after the test is still unpacked from a valid tip.
        // Entries of heads from the returned count on are left as they were.
        const std::uint64_t tip = heads_[i].load(std::memory_order_relaxed);
        if (i != static_cast<std::size_t>(player) && tip != kNoHead) {
            heads[count++] = HeadRecord{unpack(tip), unpack(headings_[i].load(std::memory_order_relaxed))};
        }
    }
    return count;
}

void Grid::resetGrid() {
    const bool shared = mayBeReadElsewhere();
    forgetAllHeads();
    for (std::int32_t i = 0; i < kRows; ++i) {
        for (std::int32_t j = 0; j < kColumns; ++j) {
            GridFieldInformation& cell = cellAt(i, j);
            const CellWriteGuard lock(cell, shared);
            if (isBorder(i, j)) {
                cell.state = FIELD_BLOCKED;
            } else {
                cell.state = FIELD_FREE;
                cell.cost = kFreeCellCost;
            }
        }
    }
}

FieldIndex Grid::fastFindField(const engine::Vec2& position) const {
    const engine::Vec2& c = windowCentre_;
    // Rows are measured from one unit above the field's top edge (cy + 122).
    const float v = position.y > c.y ? std::abs((position.y - c.y) - 122.0f) : (c.y - position.y) + 122.0f;
    const float u = position.x > c.x ? (position.x - c.x) + 216.0f : std::abs((c.x - position.x) - 216.0f);
    // Both are never negative, so truncation is the floor (and NaN or infinity is converted
    // the same either way) without a call of the library's floor.
    const auto row = static_cast<std::int32_t>(v);
    const auto column = static_cast<std::int32_t>(u);
    // The window centre gives v = 122 and u = 216, hence cell (15, 27). A point at x = cx - 236
    // mirrors to u = 20, column 2, so an index inside the grid does not prove that the point lies
    // on the field.
    return {row / 8, column / 8};
}

bool Grid::inBounds(const FieldIndex& index) {
    return index.first >= 0 && index.first < kRows && index.second >= 0 && index.second < kColumns;
}

void Grid::readAllFields(FieldSnapshots& snapshots) const {
    const std::size_t count = std::min(cells_.size(), snapshots.size());
    const GridFieldInformation* cells = cells_.data();
    if (isWriterThread()) {
        for (std::size_t i = 0; i < count; ++i) {
            snapshots[i] = {cells[i].state, cells[i].powerUpType, cells[i].cost};
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Held for one cell's copy and released before the next, so a long scan does not keep the
        // writer waiting for the whole grid.
        const std::lock_guard<std::mutex> lock(*cells[i].cellMutex);
        snapshots[i] = {cells[i].state, cells[i].powerUpType, cells[i].cost};
    }
}

const GridFieldInformation* Grid::getFieldInformation(const FieldIndex& index) const {
    return &cellAt(index.first, index.second);
}

GridFieldInformation* Grid::getFieldWritableInformation(const FieldIndex& index) {
    return &cellAt(index.first, index.second);
}

std::vector<FieldIndex> Grid::getNeighbors(const FieldIndex& index) const {
    std::array<FieldIndex, 8> neighbours;
    // Cell (1, 1) gives three neighbours: (2, 1), (1, 2) and (2, 2).
    const int count = neighborCells(index, neighbours);
    return {neighbours.begin(), neighbours.begin() + count};
}

template <typename Visit>
void Grid::forEachCellAround(const FieldIndex& centre, Visit visit) {
    const bool shared = mayBeReadElsewhere();
    for (std::int32_t i = -kStampReach; i <= kStampReach; ++i) {
        for (std::int32_t d = -kStampReach; d <= kStampReach; ++d) {
            const FieldIndex index(centre.first + i, centre.second + d);
            // Each cell is tested rather than the centre, so a block is clipped at the edges:
            // centre (0, 0) reaches 9 cells, and centre (32, 10), itself outside, still reaches
            // row 30. visit runs with the cell's lock held when readers exist and must not take it
            // again.
            if (!inBounds(index)) {
                continue;
            }
            GridFieldInformation& cell = cellAt(index.first, index.second);
            const CellWriteGuard lock(cell, shared);
            visit(cell, i, d);
        }
    }
}

void Grid::updateGridWithHead(const boost::shared_ptr<Section>& head) {
    if (!head) {
        return;
    }
    forEachCellAround(fastFindField(head->start()),
                      [](GridFieldInformation& cell, std::int32_t i, std::int32_t d) {
                          if (i == 0 && d == 0) {
                              cell.state = FIELD_BLOCKED;
                          } else if (cell.state != FIELD_BLOCKED) {
                              // A power-up cell in the block loses its mark too; only a blocked
                              // cell keeps its state. Cost is added either way, so a head staying
                              // in one cell takes it from 1 to 201, then 401.
                              cell.state = FIELD_NEAR_CURVE;
                          }
                          cell.cost = addToCost(cell.cost, stampCost(i, d));
                      });
}

void Grid::addCostAround(const FieldIndex& centre, float delta) {
    forEachCellAround(centre, [delta](GridFieldInformation& cell, std::int32_t, std::int32_t) {
        cell.cost = addToCost(cell.cost, delta);
    });
}

void Grid::addPowerUpToGrid(const engine::Vec2& position, PowerUpType kind) {
    const bool shared = mayBeReadElsewhere();
    const FieldIndex centre = fastFindField(position);
    if (inBounds(centre)) {
        GridFieldInformation& cell = cellAt(centre.first, centre.second);
        const CellWriteGuard lock(cell, shared);
        cell.state = FIELD_POWER_UP;
        cell.powerUpType = kind;
    }
    // Must follow the end of the guard's scope above, since the block includes the centre cell and
    // would lock it a second time. A free cell goes from 1 to -74, so costs can be negative.
    addCostAround(centre, -kPowerUpCostChange);
}

void Grid::removePowerUpFromGrid(const engine::Vec2& position) {
    const bool shared = mayBeReadElsewhere();
    const FieldIndex centre = fastFindField(position);
    if (inBounds(centre)) {
        GridFieldInformation& cell = cellAt(centre.first, centre.second);
        const CellWriteGuard lock(cell, shared);
        // powerUpType keeps its old value, which has no meaning once the state is no longer
        // FIELD_POWER_UP.
        cell.state = FIELD_FREE;
    }
    addCostAround(centre, kPowerUpCostChange);
}

}  // namespace zeltrix
