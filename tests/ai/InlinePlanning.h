#pragma once

#include "ai/AIPlayer.h"
#include "ai/PlanningMode.h"

namespace zeltrix::testing {

// For its lifetime, CPU players made by default plan inside the frame, so a seeded match
// plays the same on every run; the mode found at construction comes back at destruction.
// A fixture's first member, so it outlives the players the fixture keeps.
class InlinePlanning {
public:
    InlinePlanning() : previous_(AIPlayer::defaultPlanningMode()) {
        AIPlayer::setDefaultPlanningMode(PlanningMode::Inline);
    }
    ~InlinePlanning() { AIPlayer::setDefaultPlanningMode(previous_); }
    InlinePlanning(const InlinePlanning&) = delete;
    InlinePlanning& operator=(const InlinePlanning&) = delete;

private:
    PlanningMode previous_;
};

}  // namespace zeltrix::testing
