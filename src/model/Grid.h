#pragma once

#include <array>
#include <atomic>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "model/FieldIndex.h"
#include "model/GridFieldInformation.h"
#include "model/SharedEnums.h"
#include "platform/engine/Vec2.h"

namespace zeltrix {

class Section;

// The field as 31 rows of 54 cells of 8 x 8 units for the CPU players. Cell (i, j) has
// its centre at (ulx + 4 + 8j, uly - 4 - 8i), (ulx, uly) the field's upper left corner;
// the bottom row reaches 5 units below the field.
//
// The geometry is taken from the window once, when initializeGrid() runs on the main
// thread: the centres and fastFindField both measure from the window centre of that moment,
// so no operation asks the engine's director afterwards, and worker threads may turn
// positions into cells while the director is replaced. The design size is fixed at start-up,
// so that centre stays the one Constants gives.
//
// The main thread writes (head stamps, power-ups, the reset before each round); worker
// threads read during path searches. Every read of a cell's state, powerUpType or cost on
// another thread holds that cell's lock, and so does every write of them while such a reader
// may exist (see beginConcurrentReads); no operation holds two cell locks at once. The thread that built the
// grid (initializeGrid, the main thread) is its only writer, so its own reads through readField need no lock:
// nothing can change a cell under them. That is where a headless match plans, inside the frame. The cells are
// made once and never added or removed, so cell pointers stay valid for the life of the
// grid.
//
// Border cells (row 0, row 30, column 0, column 53) start with cost kBorderCellCost and
// no reset changes it. Costs steer the path search and the goal scan: 1000 is about what
// five frames of stamps leave on a trail cell, so paths and goals keep off the walls
// unless nothing else is open (with cost 1 every fresh block would tie and the goal scan
// would pick the top-left corner).
class Grid {
public:
    static constexpr std::int32_t kRows = 31;
    static constexpr std::int32_t kColumns = 54;
    static constexpr float kCellSize = 8.0f;
    static constexpr std::int32_t kBorderCellCost = 1000;
    static constexpr std::int32_t kFreeCellCost = 1;

    // The process-wide grid, made and initialised on the first call (on the main thread,
    // before any worker exists).
    static boost::shared_ptr<Grid> sharedGrid();

    Grid() = default;
    virtual ~Grid() = default;

    // Builds the cells row by row from the top, left to right: FIELD_FREE, their centres,
    // a new lock each; border cells cost kBorderCellCost, the others kFreeCellCost.
    // Called once, before the grid is shared.
    virtual void initializeGrid();
    // Stamps a solid head: its tip's cell becomes FIELD_BLOCKED, the other cells of the
    // 5 x 5 block around it FIELD_NEAR_CURVE unless blocked; every cell of the block gains
    // 200 - 20|row offset| - 20|column offset| cost.
    virtual void updateGridWithHead(const boost::shared_ptr<Section>& head);
    // The cell at position becomes FIELD_POWER_UP of kind; the 5 x 5 block around it
    // loses 75 cost.
    virtual void addPowerUpToGrid(const engine::Vec2& position, PowerUpType kind);
    // The cell at position becomes FIELD_FREE; the 5 x 5 block around it gains 75 cost.
    virtual void removePowerUpFromGrid(const engine::Vec2& position);
    // The cell at index, unchecked: callers pass indices inside the grid.
    virtual const GridFieldInformation* getFieldInformation(const FieldIndex& index) const;
    // In order up, down, left, right, down-right, down-left, up-right, up-left; never a
    // cell of row 0 or column 0.
    virtual std::vector<FieldIndex> getNeighbors(const FieldIndex& index) const;
    virtual GridFieldInformation* getFieldWritableInformation(const FieldIndex& index);
    // The cell a point lies in, measured from the window centre of initializeGrid(). Points
    // above or left of the field mirror back into it; points far below or at or right of
    // the right wall give indices outside the grid.
    virtual FieldIndex fastFindField(const engine::Vec2& position) const;
    // Border cells FIELD_BLOCKED (cost kept), all others FIELD_FREE with cost 1;
    // powerUpType untouched.
    virtual void resetGrid();

    static bool inBounds(const FieldIndex& index);
    // getNeighbors' rule without the vector: writes the neighbours of index in that order
    // and returns how many there are.
    static int neighborCells(const FieldIndex& index, std::array<FieldIndex, 8>& neighbours) {
        const auto [r, c] = index;
        const bool up = r >= 2;
        const bool down = r <= kRows - 2;
        const bool left = c >= 2;
        const bool right = c <= kColumns - 2;
        int count = 0;
        if (up) {
            neighbours[count++] = {r - 1, c};
        }
        if (down) {
            neighbours[count++] = {r + 1, c};
        }
        if (left) {
            neighbours[count++] = {r, c - 1};
        }
        if (right) {
            neighbours[count++] = {r, c + 1};
        }
        if (down && right) {
            neighbours[count++] = {r + 1, c + 1};
        }
        if (down && left) {
            neighbours[count++] = {r + 1, c - 1};
        }
        if (up && right) {
            neighbours[count++] = {r - 1, c + 1};
        }
        if (up && left) {
            neighbours[count++] = {r - 1, c - 1};
        }
        return count;
    }

    // state, powerUpType and cost of the cell at index (inside the grid), read under its
    // lock unless on the writing thread: the way for worker threads to read a cell.
    GridFieldSnapshot readField(const FieldIndex& index) const {
        const GridFieldInformation& cell = cellAt(index.first, index.second);
        if (isWriterThread()) {
            return {cell.state, cell.powerUpType, cell.cost};
        }
        const std::lock_guard<std::mutex> lock(*cell.cellMutex);
        return {cell.state, cell.powerUpType, cell.cost};
    }

    static constexpr std::size_t kCells = static_cast<std::size_t>(kRows) * kColumns;
    using FieldSnapshots = std::array<GridFieldSnapshot, kCells>;
    // What readField gives for every cell, row by row from the top, left to right: cell
    // (r, c) at r * kColumns + c. Each cell is consistent in itself; on a thread other than
    // the writer the cells may come from different moments, as from readField one by one.
    void readAllFields(FieldSnapshots& snapshots) const;
    // Where readAllFields puts a cell inside the grid.
    static std::size_t snapshotIndex(const FieldIndex& index) {
        return static_cast<std::size_t>(index.first) * kColumns + static_cast<std::size_t>(index.second);
    }

    // A thread other than the writer reads cells only between these two calls; the writer
    // calls beginConcurrentReads before that thread starts reading, the reader calls
    // endConcurrentReads when it has read its last cell. While no such reader exists, the
    // writer writes without taking the cell locks.
    void beginConcurrentReads();
    void endConcurrentReads();

    // The tips of the heads in play, for the CPU players' plans: a player's tip after its
    // latest move, until it is forgotten (the player is out) or the grid is reset. Written by
    // the main thread, read by any.
    struct HeadRecord {
        engine::Vec2 tip;
        engine::Vec2 heading;  // unit length, or zero when not known
    };
    using HeadRecords = std::array<HeadRecord, 4>;
    void noteHead(PlayerNumber player, const engine::Vec2& tip, const engine::Vec2& heading);
    void forgetHead(PlayerNumber player);
    // Writes the other players' heads into heads and answers how many there are.
    int headsOtherThan(PlayerNumber player, HeadRecords& heads) const;

    // Puts every cell back as initializeGrid() made it, keeping the cells and their locks.
    // For tests and the headless simulator; not while workers read the grid.
    void restoreInitialState();

private:
    static bool isBorder(std::int32_t row, std::int32_t column);
    bool isWriterThread() const {
        // The thread's own id, asked of the system once per thread.
        static thread_local const std::thread::id self = std::this_thread::get_id();
        return self == writerThread_;
    }
    bool mayBeReadElsewhere() const;
    // Adds delta to the cost of every cell of the 5 x 5 block around centre inside the grid.
    void addCostAround(const FieldIndex& centre, float delta);
    // Calls visit(cell, rowOffset, columnOffset) for every cell of the field within
    // kStampReach of centre, each under its write lock when planners may read the grid.
    template <typename Visit>
    void forEachCellAround(const FieldIndex& centre, Visit visit);

    GridFieldInformation& cellAt(std::int32_t row, std::int32_t column) {
        return cells_[static_cast<std::size_t>(row) * kColumns + static_cast<std::size_t>(column)];
    }
    const GridFieldInformation& cellAt(std::int32_t row, std::int32_t column) const {
        return cells_[static_cast<std::size_t>(row) * kColumns + static_cast<std::size_t>(column)];
    }

    // Row by row from the top, left to right within a row.
    std::vector<GridFieldInformation> cells_;
    std::thread::id writerThread_;
    // The window centre when the cells were made; fixed like their centres.
    engine::Vec2 windowCentre_;
    // Per player number, the tip's and the heading's two coordinates as float bits; kNoHead
    // when unknown. The two words may come from different frames: close enough for a plan.
    static constexpr std::uint64_t kNoHead = ~std::uint64_t{0};
    std::array<std::atomic<std::uint64_t>, 4> heads_{kNoHead, kNoHead, kNoHead, kNoHead};
    std::array<std::atomic<std::uint64_t>, 4> headings_{0, 0, 0, 0};
    std::atomic<int> concurrentReaders_{0};
    void forgetAllHeads();
};

}  // namespace zeltrix
