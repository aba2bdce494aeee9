#pragma once

#include <boost/shared_ptr.hpp>

#include "ai/FieldSurvey.h"
#include "ai/PathCostCalculationFunction.h"

namespace zeltrix {

// The hard CPU player's step cost, read from its latest survey: 1 for a cell in the open,
// more the closer the cell lies to a trail (a trail's own cell costs so much that a path
// crosses one only where nothing else is open), and more near a power-up the player does
// not want. Never negative. Reads the survey that the goal chooser took at the start of the
// same plan, on the same thread.
class SurveyCost : public PathCostCalculationFunction {
public:
    explicit SurveyCost(boost::shared_ptr<const FieldSurvey> survey);
    float operator()(const FieldIndex& from, const FieldIndex& to) const override;

    static constexpr float kTrailCost = 4000.0f;

private:
    boost::shared_ptr<const FieldSurvey> survey_;
};

}  // namespace zeltrix
