#pragma once

#include <array>
#include <boost/shared_ptr.hpp>
#include <unordered_set>
#include <vector>

#include "ai/FieldIndexHash.h"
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
// result is not always the cheapest path. Every cell is expanded at most once.
//
// Ties: of open cells with equal values the first in the open set's iteration order is
// expanded. That order is the standard library's (it may differ between implementations).
// The sets reserve room for every cell at construction and never rehash, so it depends only
// on the current search's insertions and removals: a search on the same grid with the same
// start and goal always gives the same path, whatever this object searched before.
//
// Ownership and threads: the prediction and cost calculation are shared with whoever built
// the search; the grid is not owned. The costs, parents and sets belong to this object and
// are reused by every search: one search at a time, on one thread. The grid may be written
// by the main thread meanwhile; the cost calculation reads it under the cell locks.
class AStar {
public:
    AStar(boost::shared_ptr<PredictionFunction> prediction,
          boost::shared_ptr<PathCostCalculationFunction> costCalculation, Grid* grid);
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

    // Empties both sets, opens start, sets every cost to +infinity and every parent to
    // noneField, and the cost of start to 0.
    void init(FieldIndex start);
    // The path from near start to goal; empty when goal cannot be reached (a goal in row 0
    // or column 0 never can, unless it is start) or when either cell lies outside the grid.
    std::vector<FieldIndex> operator()(FieldIndex start, FieldIndex goal);

protected:
    using CellSet = std::unordered_set<FieldIndex, FieldIndexHash>;

    float& costAt(const FieldIndex& cell) { return costs[cell.first][cell.second]; }
    FieldIndex& parentAt(const FieldIndex& cell) { return parents[cell.first][cell.second]; }
    // The prediction from cell to goal, computed once per search: the open set is scanned in
    // every step, and the prediction is pure.
    float predictionTowards(const FieldIndex& cell, const FieldIndex& goal);

    std::array<std::array<float, Grid::kColumns>, Grid::kRows> costs;
    std::array<std::array<FieldIndex, Grid::kColumns>, Grid::kRows> parents;
    CellSet openSet;
    CellSet closedSet;
    // Predictions towards predictionGoal; NaN where not yet computed.
    std::array<std::array<float, Grid::kColumns>, Grid::kRows> predictions;
    FieldIndex predictionGoal = noneField;
    boost::shared_ptr<PredictionFunction> prediction;
    boost::shared_ptr<PathCostCalculationFunction> costCalculation;
    Grid* grid;
};

}  // namespace zeltrix
