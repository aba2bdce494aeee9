#pragma once

#include "ai/PredictionFunction.h"

namespace zeltrix {

class Grid;

// The straight-line distance, in design units, between the centres of the two cells. Reads
// only the cells' centres, which never change, so it takes no lock. The grid is not owned.
class SimplePrediction : public PredictionFunction {
public:
    explicit SimplePrediction(Grid* grid);
    float operator()(const FieldIndex& a, const FieldIndex& b) const override;

private:
    Grid* grid_;
};

}  // namespace zeltrix
