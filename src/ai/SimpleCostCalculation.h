#pragma once

#include "ai/PathCostCalculationFunction.h"

namespace zeltrix {

class Grid;

// The cost of the cell stepped into, read under that cell's lock; where the step comes from
// plays no part. The grid is not owned.
class SimpleCostCalculation : public PathCostCalculationFunction {
public:
    explicit SimpleCostCalculation(Grid* grid);
    float operator()(const FieldIndex& from, const FieldIndex& to) const override;

private:
    Grid* grid_;
};

}  // namespace zeltrix
