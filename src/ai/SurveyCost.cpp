/*
 * Starts each step at 1 and adds independent surcharges for nearby trails, unwanted power-ups and
 * other heads, all looked up for the cell entered. The surcharges stack: clearance 1 near both
 * others costs 1 + 60 + 40 + 30 = 131.
 */
#include "ai/SurveyCost.h"

#include <utility>

namespace zeltrix {

namespace {

// By clearance 0 (the trail itself), 1, 2; farther cells cost 1.
constexpr float kNearTrailCost[] = {SurveyCost::kTrailCost, 60.0f, 8.0f};
constexpr float kUnwantedPowerUpCost = 40.0f;
constexpr float kNearOtherHeadCost = 30.0f;

}  // namespace

SurveyCost::SurveyCost(boost::shared_ptr<const FieldSurvey> fieldSurvey) : survey_(std::move(fieldSurvey)) {}

float SurveyCost::operator()(const FieldIndex& /*from*/, const FieldIndex& to) const {
    const std::uint8_t clearance = survey_->clearance(to);
    float cost = 1.0f;
    // A clearance of 3 or more lies past the table's end and adds nothing.
    if (clearance < std::size(kNearTrailCost)) {
        cost += kNearTrailCost[clearance];
    }
    if (survey_->isNearUnwantedPowerUp(to)) {
        cost += kUnwantedPowerUpCost;
    }
    if (survey_->isNearOtherHead(to)) {
        cost += kNearOtherHeadCost;
    }
    return cost;
}

}  // namespace zeltrix
