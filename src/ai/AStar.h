#pragma once

#include <array>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <limits>
#include <vector>

#include "ai/PathCostCalculationFunction.h"
#include "ai/PredictionFunction.h"
#include "model/FieldIndex.h"
#include "model/Grid.h"

namespace zeltrix {

// A* over the occupancy grid from a CPU player's head cell to a goal cell.
//
// Open cells are ordered by lessPathCosts: the path cost so far plus a quarter of the
// prediction. Step costs come from the cost calculation and may be negative; no cell is
// forbidden, a blocked cell is only expensive. A cell once expanded is never reopened, so the
// result is not always the cheapest path. Every cell is expanded at most once. Neighbours
// follow the grid's rule and order (Grid::neighborCells, what getNeighbors returns).
//
// Ties: of open cells with equal values, the one expanded is the one a chained hash set of
// the open cells would list first, with bucket 31 × row + column ((r, c) and (r + 1, c − 31)
// share one), a cell opened into an empty bucket going to the front of the list and one
// opened into a filled bucket to the front of that bucket's run. So the bucket opened most
// recently comes first, and within a bucket the cell opened most recently. This is the order
// in which GCC's and LLVM's std::unordered_set (with room for every cell, never rehashed)
// list the cells, which the search once scanned; a min-heap of the open cells keyed by
// (value, that rank) keeps the choice without the scan. The rank depends only on the current search, so
// a search on the same grid with the same start and goal always gives the same path,
// whatever this object searched before.
//
// lessPathCosts must depend only on the cell's cost so far and the goal, must not rise when
// that cost falls, and must never be NaN: a cell's value is taken when its cost changes, not
// when it is chosen.
//
// Ownership and threads: the prediction and cost calculation are shared with whoever built
// the search; the grid is not owned. The costs, parents and open-set bookkeeping belong to
// this object and are reused by every search: one search at a time, on one thread. The grid
// may be written by the main thread meanwhile; the cost calculation reads it under the cell
// locks.
class AStar {
public:
    AStar(boost::shared_ptr<PredictionFunction> estimate,
          boost::shared_ptr<PathCostCalculationFunction> stepCost, Grid* sharedGrid);
    AStar(const AStar&) = delete;
    AStar& operator=(const AStar&) = delete;
    virtual ~AStar() = default;

    // The value that orders the open cells: costs[cell] + 0.25 × prediction(cell, goal),
    // formed in double precision and rounded to float.
    virtual float lessPathCosts(const FieldIndex& cell, const FieldIndex& goal);
    // The path to goal from the parents chain, from near the start to goal. A chain of five
    // or more cells loses its first three (start and the two after it: the head has passed
    // them by the time the path is used); shorter chains are kept whole.
    virtual std::vector<FieldIndex> tailorPath(FieldIndex goal);

    // Empties the open and closed sets, opens start, sets every cost to +infinity and every
    // parent to noneField, and the cost of start to 0.
    void init(FieldIndex start);
    // The path from near start to goal; empty when goal cannot be reached (a goal in row 0
    // or column 0 never can, unless it is start) or when either cell lies outside the grid.
    std::vector<FieldIndex> operator()(FieldIndex start, FieldIndex goal);

protected:
    float& costAt(const FieldIndex& cell) {
        touch(cell);
        return costs_[cell.first][cell.second];
    }
    FieldIndex& parentAt(const FieldIndex& cell) {
        touch(cell);
        return parents_[cell.first][cell.second];
    }
    // The prediction from cell to goal, computed once per search and cell: a cell's value is
    // taken again whenever its cost drops, and the prediction is pure.
    float predictionTowards(const FieldIndex& cell, const FieldIndex& goal);

    template <typename T>
    using CellArray = std::array<std::array<T, Grid::kColumns>, Grid::kRows>;

    CellArray<float> costs_;
    CellArray<FieldIndex> parents_;
    // Predictions towards predictionGoal; NaN where not yet computed.
    CellArray<float> predictions_;
    FieldIndex predictionGoal_ = noneField;
    boost::shared_ptr<PredictionFunction> prediction_;
    boost::shared_ptr<PathCostCalculationFunction> costCalculation_;
    Grid* grid_;

private:
    enum CellMark : std::uint8_t { kUnseen, kOpen, kClosed };

    // A cell's cost, parent and mark belong to the current search only once it has been
    // touched in it: init does not sweep the arrays, it starts a new search number, and a
    // cell not yet touched in this search reads as init leaves it.
    void touch(const FieldIndex& cell) {
        std::uint32_t& stamp = searchStamps_[cell.first][cell.second];
        if (stamp != searchNumber_) {
            stamp = searchNumber_;
            costs_[cell.first][cell.second] = std::numeric_limits<float>::infinity();
            parents_[cell.first][cell.second] = noneField;
            marks_[cell.first][cell.second] = kUnseen;
        }
    }
    static constexpr std::size_t kCells = static_cast<std::size_t>(Grid::kRows) * Grid::kColumns;
    static constexpr std::size_t kBuckets = 31 * (Grid::kRows - 1) + Grid::kColumns;

    static std::size_t slotOf(const FieldIndex& cell) {
        return static_cast<std::size_t>(cell.first) * Grid::kColumns + static_cast<std::size_t>(cell.second);
    }
    // Opens cell: its rank, and a place at the end of the heap.
    void open(const FieldIndex& cell);
    // Gives an open cell its current value, never above its last one, and moves it up the
    // heap.
    void rekey(const FieldIndex& cell, const FieldIndex& goal);
    FieldIndex popFirst();
    void siftUp(std::size_t position);

    CellArray<CellMark> marks_;
    CellArray<std::uint32_t> searchStamps_{};
    std::uint32_t searchNumber_ = 0;
    std::array<std::uint32_t, kBuckets> bucketRanks_;
    std::array<std::uint8_t, kBuckets> bucketFill_;
    std::uint32_t openings_ = 0;
    // Rank of each opened cell (slotOf) in the tie order, larger first.
    std::array<std::uint32_t, kCells> ranks_;
    // A binary min-heap of the open cells by key: the value's bits made to sort as an
    // unsigned integer, above the complement of the cell's rank. Ascending keys are the order
    // of expansion; heapPositions says where each open cell stands.
    struct HeapEntry {
        std::uint64_t key;
        std::uint16_t slot;
    };
    std::array<HeapEntry, kCells> heap_;
    std::array<std::uint16_t, kCells> heapPositions_;
    std::size_t heapSize_ = 0;
};

}  // namespace zeltrix
