/*
 * Looks up both cells in the grid on every call and measures between their centres, caching
 * nothing.
 */
#include "ai/SimplePrediction.h"

#include "model/Grid.h"

namespace zeltrix {

SimplePrediction::SimplePrediction(Grid* sharedGrid) : grid_(sharedGrid) {}

float SimplePrediction::operator()(const FieldIndex& a, const FieldIndex& b) const {
    return grid_->getFieldInformation(a)->center.distance(grid_->getFieldInformation(b)->center);
}

}  // namespace zeltrix
