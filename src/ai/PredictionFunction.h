#pragma once

#include "model/FieldIndex.h"

namespace zeltrix {

// The path search's heuristic: an estimate of the cost of getting from cell a to cell b.
// Implementations must be pure (the same cells always give the same estimate) and safe to
// call from the worker thread of the search that owns them.
class PredictionFunction {
public:
    virtual ~PredictionFunction() = default;
    virtual float operator()(const FieldIndex& a, const FieldIndex& b) const = 0;
};

}  // namespace zeltrix
