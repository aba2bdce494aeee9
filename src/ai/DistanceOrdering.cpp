/*
 * Sums a neighbourhood term, a term for the power-up kind and the distance to the head into one
 * score for a power-up cell, and orders two cells by their scores.
 */
#include "ai/DistanceOrdering.h"

#include "model/Grid.h"

namespace zeltrix {

DistanceOrdering::DistanceOrdering(const engine::Vec2& head, Grid* sharedGrid)
    : headPosition_(head), grid_(sharedGrid) {}

bool DistanceOrdering::operator()(const Candidate& a, const Candidate& b) const {
    return score(a) < score(b);
}

float DistanceOrdering::score(const Candidate& candidate) const {
    float score = 0.0f;
    for (const FieldIndex& neighbor : grid_->getNeighbors(candidate.first)) {
        switch (grid_->readField(neighbor).state) {
            case FIELD_FREE:
                score += -50.0f;
                break;
            case FIELD_BLOCKED:
                score += 400.0f;
                break;
            default:
                score += 50.0f;
                break;
        }
    }
    switch (grid_->readField(candidate.first).powerUpType) {
        case POWER_UP_ADD_POINT:
            score += -250.0f;
            break;
        case POWER_UP_INVINCIBLE:
            score += -125.0f;
            break;
        default:
            score += 200.0f;
            break;
    }
    // Read through the reference, so the head's current position counts. An extra point 100 units
    // away with three free neighbours and one blocked scores −150 + 400 − 250 + 100 = 100.
    score += headPosition_.distance(candidate.second->center);
    return score;
}

}  // namespace zeltrix
