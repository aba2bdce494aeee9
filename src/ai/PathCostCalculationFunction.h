#pragma once

#include "model/FieldIndex.h"

namespace zeltrix {

// The path search's step cost: what stepping from one cell into a neighbouring one costs.
// The result may be negative. Called from the worker thread of the search that owns it.
class PathCostCalculationFunction {
public:
    virtual ~PathCostCalculationFunction() = default;
    virtual float operator()(const FieldIndex& from, const FieldIndex& to) const = 0;
};

}  // namespace zeltrix
