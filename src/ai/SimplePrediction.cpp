/*
 * Estimates the way by measuring between the two cells' centres, so a cell's estimate to itself is
 * zero.
 */
#include "ai/SimplePrediction.h"

#include "model/Grid.h"

namespace zeltrix {

SimplePrediction::SimplePrediction(Grid* sharedGrid) : grid(sharedGrid) {}

float SimplePrediction::operator()(const FieldIndex& a, const FieldIndex& b) const {
    return grid->getFieldInformation(a)->center.distance(grid->getFieldInformation(b)->center);
}

}  // namespace zeltrix
