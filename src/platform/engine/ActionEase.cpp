/*
 * Reshapes the time fraction before handing it to the wrapped action, and supplies the curves.
 */
#include "platform/engine/ActionEase.h"

#include <cmath>

namespace engine {

// action is dereferenced here, so it must not be null; create checks that.
ActionEase::ActionEase(ActionInterval* action, float rate)
    : ActionWrapper(action, action->getDuration()), rate_(rate > 0.0f ? rate : 1.0f) {}

void ActionEase::update(float t) {
    if (target_) {
        inner_->update(ease(t));
    }
}

float easeInShape(float t, float rate) {
    return std::pow(t, rate);
}

float easeOutShape(float t, float rate) {
    return std::pow(t, 1.0f / rate);
}

float easeInOutShape(float t, float rate) {
    // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both halves meet at 0.5.
    const float u = t * 2.0f;
    if (u < 1.0f) {
        return 0.5f * std::pow(u, rate);
    }
    return 1.0f - 0.5f * std::pow(2.0f - u, rate);
}

}  // namespace engine
