#pragma once

#include <boost/shared_ptr.hpp>

#include "ai/FieldSurvey.h"
#include "ai/TargetManager.h"

namespace zeltrix {

// The hard CPU player's goal chooser. Every plan starts with a survey of the field from the
// head (FieldSurvey); the goal is then
//   - a power-up that helps the player (an extra point, invincibility) when the way there is
//     safe: reachable without crossing a trail, the head nearer to it than any other head,
//     never passing next to a trail after the first steps, and the cell itself in the open;
//     of several, the lowest DistanceOrdering score;
//   - otherwise open space: of the cells the head can reach, the one that best combines
//     room around it (clearance), lying ahead of the head, being near, and being away
//     from the other heads. It is never a fixed cell: it follows the head and the field.
// The rest of the plan goes to that open-space cell.
//
// The survey is shared with the player's step cost (SurveyCost), which reads it during the
// searches that follow: nextGoal(head, heading) must come first in a plan. Runs on the
// player's worker thread; the grid is read through readField.
class FindPowerUpTargetManager : public TargetManager {
public:
    FindPowerUpTargetManager(Grid* grid, boost::shared_ptr<FieldSurvey> survey);

    // The open-space cell of the latest survey (the rest of the plan).
    FieldIndex nextGoal() override;
    // Surveys from the head, heading unknown (taken as pointing right).
    FieldIndex nextGoal(const engine::Vec2& headPosition) override;
    // Surveys from the head and chooses the goal as described above.
    FieldIndex nextGoal(const engine::Vec2& headPosition, const engine::Vec2& heading) override;

    const FieldSurvey& getSurvey() const { return *survey_; }
    // The best safe power-up cell of the latest survey, or noneField.
    FieldIndex safePowerUp() const;
    // The best open-space cell of the latest survey.
    FieldIndex openSpace() const;

private:
    bool isSafeWay(const FieldIndex& to) const;

    boost::shared_ptr<FieldSurvey> survey_;
    FieldIndex space_ = fallbackField;
};

}  // namespace zeltrix
