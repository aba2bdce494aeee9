#include "ai/AStar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "ai/FieldIndexHash.h"

namespace zeltrix {

namespace {
constexpr std::size_t kCellCount = static_cast<std::size_t>(Grid::kRows) * Grid::kColumns;
// Ranks combine the bucket's opening with the cell's; both count openings of one search,
// at most one per cell.
constexpr std::uint32_t kOpeningsPerRank = 4096;
static_assert(kCellCount < kOpeningsPerRank);
}  // namespace

AStar::AStar(boost::shared_ptr<PredictionFunction> estimate,
             boost::shared_ptr<PathCostCalculationFunction> stepCost, Grid* sharedGrid)
    : prediction(std::move(estimate)), costCalculation(std::move(stepCost)), grid(sharedGrid) {
    // Grows beyond this only when many costs drop; the room is kept for later searches.
    heap.reserve(2 * kCellCount);
    init(FieldIndex{0, 0});
}

float AStar::lessPathCosts(const FieldIndex& cell, const FieldIndex& goal) {
    return static_cast<float>(static_cast<double>(costAt(cell)) +
                              0.25 * static_cast<double>(predictionTowards(cell, goal)));
}

float AStar::predictionTowards(const FieldIndex& cell, const FieldIndex& goal) {
    if (!sameField(goal, predictionGoal)) {
        for (auto& row : predictions) {
            row.fill(std::numeric_limits<float>::quiet_NaN());
        }
        predictionGoal = goal;
    }
    float& cached = predictions[cell.first][cell.second];
    if (std::isnan(cached)) {
        cached = (*prediction)(cell, goal);
    }
    return cached;
}

void AStar::init(FieldIndex start) {
    heap.clear();
    for (auto& row : marks) {
        row.fill(kUnseen);
    }
    bucketFill.fill(0);
    openings = 0;
    for (auto& row : costs) {
        row.fill(std::numeric_limits<float>::infinity());
    }
    for (auto& row : parents) {
        row.fill(noneField);
    }
    costAt(start) = 0.0f;
    open(start);
}

void AStar::open(const FieldIndex& cell) {
    const std::size_t bucket = FieldIndexHash{}(cell);
    const std::uint32_t opening = ++openings;
    if (bucketFill[bucket]++ == 0) {
        bucketRanks[bucket] = opening;
    }
    ranks[cell.first][cell.second] = bucketRanks[bucket] * kOpeningsPerRank + opening;
    marks[cell.first][cell.second] = kOpen;
}

void AStar::pushValue(const FieldIndex& cell, const FieldIndex& goal) {
    heap.push_back(OpenEntry{lessPathCosts(cell, goal), ranks[cell.first][cell.second], costAt(cell), cell});
    std::push_heap(heap.begin(), heap.end(), expandsLater);
}

std::vector<FieldIndex> AStar::operator()(FieldIndex start, FieldIndex goal) {
    if (!Grid::inBounds(start) || !Grid::inBounds(goal)) {
        return {};
    }
    init(start);
    pushValue(start, goal);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), expandsLater);
        const OpenEntry entry = heap.back();
        heap.pop_back();
        const FieldIndex current = entry.cell;
        if (marks[current.first][current.second] != kOpen || entry.cost != costAt(current)) {
            continue;  // expanded already, or a value from before the cell's cost dropped
        }
        if (sameField(current, goal)) {
            return tailorPath(goal);
        }
        marks[current.first][current.second] = kClosed;
        --bucketFill[FieldIndexHash{}(current)];
        for (const FieldIndex& neighbor : grid->getNeighbors(current)) {
            CellMark& mark = marks[neighbor.first][neighbor.second];
            if (mark == kClosed) {
                continue;
            }
            const float candidate = (*costCalculation)(current, neighbor) + costAt(current);
            if (candidate < costAt(neighbor)) {
                costAt(neighbor) = candidate;
                parentAt(neighbor) = current;
                if (mark == kUnseen) {
                    open(neighbor);
                }
                pushValue(neighbor, goal);
            }
        }
    }
    return {};
}

std::vector<FieldIndex> AStar::tailorPath(FieldIndex goal) {
    std::vector<FieldIndex> path{goal, parentAt(goal)};
    while (!isNoneField(path.back())) {
        const FieldIndex parent = parentAt(path.back());
        if (isNoneField(parent)) {
            break;
        }
        path.push_back(parent);
    }
    if (path.size() >= 5) {
        path.resize(path.size() - 3);
    }
    std::erase_if(path, [](const FieldIndex& cell) { return isNoneField(cell); });
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace zeltrix
