#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

// Runs an interval action with its time fraction reshaped; the rate is an exponent.
//   EaseIn:    t^rate
//   EaseOut:   t^(1/rate)
//   EaseInOut: 0.5·(2t)^rate for t < 0.5, else 1 − 0.5·(2 − 2t)^rate
// A rate of zero or less behaves as 1 (no easing).
class ActionEase : public ActionWrapper<ActionInterval> {
public:
    void update(float t) override;
    virtual float ease(float t) const = 0;

protected:
    ActionEase(ActionInterval* action, float rate);
    float rate_;
};

// An easing by the curve Shape(t, rate); the easings the game uses are named below.
template <float (*Shape)(float t, float rate)>
class EaseBy final : public ActionEase {
public:
    // Null when action is null.
    static EaseBy* create(ActionInterval* action, float rate) {
        if (!action) {
            return nullptr;
        }
        auto* ease = new EaseBy(action, rate);
        ease->autorelease();
        return ease;
    }
    float ease(float t) const override { return Shape(t, rate_); }

private:
    using ActionEase::ActionEase;
};

float easeInShape(float t, float rate);
float easeOutShape(float t, float rate);
float easeInOutShape(float t, float rate);

using EaseIn = EaseBy<&easeInShape>;
using EaseOut = EaseBy<&easeOutShape>;
using EaseInOut = EaseBy<&easeInOutShape>;

}  // namespace engine
