#include "ai/FindPowerUpTargetManager.h"

#include <vector>

#include "ai/DistanceOrdering.h"
#include "model/Grid.h"

namespace zeltrix {

FindPowerUpTargetManager::FindPowerUpTargetManager(Grid* sharedGrid) : TargetManager(sharedGrid) {}

FieldIndex FindPowerUpTargetManager::nextGoal() {
    return TargetManager::nextGoal();
}

FieldIndex FindPowerUpTargetManager::nextGoal(const engine::Vec2& headPosition) {
    std::vector<DistanceOrdering::Candidate> candidates;
    for (int row = 0; row < Grid::kRows; ++row) {
        for (int column = 0; column < Grid::kColumns; ++column) {
            const FieldIndex index{row, column};
            if (grid->readField(index).state == FIELD_POWER_UP) {
                candidates.emplace_back(index, grid->getFieldInformation(index));
            }
        }
    }
    if (candidates.empty()) {
        return fallbackField;
    }
    // Each candidate is scored once: the main thread may change the grid meanwhile, and a
    // sort whose comparisons disagree with each other is undefined. Only the first of the
    // ascending order is needed, which is the lowest score.
    const DistanceOrdering ordering(headPosition, grid);
    FieldIndex best = candidates.front().first;
    float bestScore = ordering.score(candidates.front());
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const float score = ordering.score(candidates[i]);
        if (score < bestScore) {
            bestScore = score;
            best = candidates[i].first;
        }
    }
    return best;
}

}  // namespace zeltrix
