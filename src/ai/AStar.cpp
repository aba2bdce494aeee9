#include "ai/AStar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace zeltrix {

namespace {
constexpr std::size_t kCellCount = static_cast<std::size_t>(Grid::kRows) * Grid::kColumns;
}

AStar::AStar(boost::shared_ptr<PredictionFunction> estimate,
             boost::shared_ptr<PathCostCalculationFunction> stepCost, Grid* sharedGrid)
    : prediction(std::move(estimate)), costCalculation(std::move(stepCost)), grid(sharedGrid) {
    // Room for every cell up front: no rehash ever happens, so the iteration order that
    // breaks ties does not depend on earlier searches.
    openSet.reserve(kCellCount);
    closedSet.reserve(kCellCount);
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
    openSet.clear();
    closedSet.clear();
    openSet.insert(start);
    for (auto& row : costs) {
        row.fill(std::numeric_limits<float>::infinity());
    }
    for (auto& row : parents) {
        row.fill(noneField);
    }
    costAt(start) = 0.0f;
}

std::vector<FieldIndex> AStar::operator()(FieldIndex start, FieldIndex goal) {
    if (!Grid::inBounds(start) || !Grid::inBounds(goal)) {
        return {};
    }
    init(start);
    while (!openSet.empty()) {
        auto it = openSet.begin();
        FieldIndex current = *it;
        float best = lessPathCosts(current, goal);
        for (++it; it != openSet.end(); ++it) {
            const float value = lessPathCosts(*it, goal);
            if (value < best) {
                best = value;
                current = *it;
            }
        }
        if (sameField(current, goal)) {
            return tailorPath(goal);
        }
        openSet.erase(current);
        closedSet.insert(current);
        for (const FieldIndex& neighbor : grid->getNeighbors(current)) {
            if (closedSet.count(neighbor) != 0) {
                continue;
            }
            const float candidate = (*costCalculation)(current, neighbor) + costAt(current);
            if (candidate < costAt(neighbor)) {
                costAt(neighbor) = candidate;
                parentAt(neighbor) = current;
                openSet.insert(neighbor);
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
