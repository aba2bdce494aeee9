/*
 * Prices a step by the entered cell's cost at the moment of the call, converted to float.
 */
#include "ai/SimpleCostCalculation.h"

#include "model/Grid.h"

namespace zeltrix {

SimpleCostCalculation::SimpleCostCalculation(Grid* sharedGrid) : grid_(sharedGrid) {}

float SimpleCostCalculation::operator()(const FieldIndex& from, const FieldIndex& to) const {
    return static_cast<float>(grid_->readField(to).cost);
}

}  // namespace zeltrix
