#include "ai/FindPowerUpTargetManager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "ai/DistanceOrdering.h"
#include "model/Grid.h"

namespace zeltrix {

namespace {

// A power-up farther than this many steps is not worth the way.
constexpr int kPowerUpReach = 30;
// The first steps of a way pass the head's own fresh trail; they are not judged.
constexpr int kUnjudgedSteps = 2;
// Room around a cell counts up to this clearance.
constexpr int kUsefulClearance = 5;
// Open-space cells nearer than this many steps would be reached before the next plan.
constexpr int kNearestSpace = 4;
// Units within which another head makes a cell less attractive.
constexpr float kCrowdingReach = 96.0f;

float openSpaceScore(const FieldSurvey& survey, const FieldIndex& cell, const engine::Vec2& centre) {
    const engine::Vec2 offset = centre - survey.head();
    const float distance = offset.length();
    const float ahead = distance > 0.0f ? survey.heading().dot(offset) / distance : 0.0f;
    float score = 10.0f * static_cast<float>(std::min<int>(survey.clearance(cell), kUsefulClearance)) +
                  8.0f * ahead - 0.5f * static_cast<float>(survey.steps(cell));
    for (const Grid::HeadRecord& other : survey.otherHeads()) {
        const float near = kCrowdingReach - centre.distance(other.tip);
        if (near > 0.0f) {
            score -= near * 0.3f;
        }
    }
    return score;
}

// Whether openSpaceScore could exceed best: it never exceeds the score of a cell dead ahead
// with no head near (with a margin for rounding), which needs no square root.
bool mayScoreAbove(const FieldSurvey& survey, const FieldIndex& cell, float best) {
    const float bound = 10.0f * static_cast<float>(std::min<int>(survey.clearance(cell), kUsefulClearance)) +
                        8.01f - 0.5f * static_cast<float>(survey.steps(cell));
    return bound >= best;
}

}  // namespace

FindPowerUpTargetManager::FindPowerUpTargetManager(Grid* sharedGrid,
                                                   boost::shared_ptr<FieldSurvey> fieldSurvey)
    : TargetManager(sharedGrid), survey_(std::move(fieldSurvey)) {}

FieldIndex FindPowerUpTargetManager::nextGoal() {
    return space_;
}

FieldIndex FindPowerUpTargetManager::nextGoal(const engine::Vec2& headPosition) {
    return nextGoal(headPosition, engine::Vec2(1.0f, 0.0f));
}

FieldIndex FindPowerUpTargetManager::nextGoal(const engine::Vec2& headPosition, const engine::Vec2& heading) {
    survey_->take(headPosition, heading);
    space_ = openSpace();
    const FieldIndex powerUp = safePowerUp();
    return isNoneField(powerUp) ? space_ : powerUp;
}

bool FindPowerUpTargetManager::isSafeWay(const FieldIndex& to) const {
    const int steps = survey_->steps(to);
    if (steps > kPowerUpReach || survey_->clearance(to) < 2) {
        return false;
    }
    const engine::Vec2 centre = grid_->getFieldInformation(to)->center;
    const float ownWay = centre.distance(survey_->head());
    for (const Grid::HeadRecord& other : survey_->otherHeads()) {
        if (centre.distance(other.tip) <= ownWay) {
            return false;
        }
    }
    for (FieldIndex cell = to; !isNoneField(cell); cell = survey_->stepBack(cell)) {
        if (survey_->steps(cell) > kUnjudgedSteps && survey_->clearance(cell) < 2) {
            return false;
        }
    }
    return true;
}

FieldIndex FindPowerUpTargetManager::safePowerUp() const {
    const DistanceOrdering ordering(survey_->head(), grid_);
    FieldIndex best = noneField;
    float bestScore = std::numeric_limits<float>::infinity();
    for (int r = 0; r < Grid::kRows; ++r) {
        for (int c = 0; c < Grid::kColumns; ++c) {
            const FieldIndex cell{r, c};
            const int kind = survey_->powerUpAt(cell);
            if (kind == FieldSurvey::kNoPowerUp || !FieldSurvey::isWanted(static_cast<PowerUpType>(kind)) ||
                !survey_->isReached(cell) || !isSafeWay(cell)) {
                continue;
            }
            const float score = ordering.score({cell, grid_->getFieldInformation(cell)});
            if (score < bestScore) {
                bestScore = score;
                best = cell;
            }
        }
    }
    return best;
}

FieldIndex FindPowerUpTargetManager::openSpace() const {
    FieldIndex best = noneField;
    float bestScore = -std::numeric_limits<float>::infinity();
    FieldIndex farthest = survey_->headCell();
    for (int r = 0; r < Grid::kRows; ++r) {
        for (int c = 0; c < Grid::kColumns; ++c) {
            const FieldIndex cell{r, c};
            if (!survey_->isReached(cell)) {
                continue;
            }
            if (survey_->steps(cell) > survey_->steps(farthest)) {
                farthest = cell;
            }
            if (survey_->steps(cell) < kNearestSpace || survey_->clearance(cell) < 2 ||
                !mayScoreAbove(*survey_, cell, bestScore)) {
                continue;
            }
            const float score = openSpaceScore(*survey_, cell, grid_->getFieldInformation(cell)->center);
            if (score > bestScore) {
                bestScore = score;
                best = cell;
            }
        }
    }
    // Hemmed in: the cell farthest along the room that is left.
    return isNoneField(best) ? farthest : best;
}

}  // namespace zeltrix
