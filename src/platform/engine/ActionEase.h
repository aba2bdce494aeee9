#pragma once

#include "platform/engine/ActionInterval.h"
#include "platform/engine/RefPtr.h"

namespace engine {

// Runs an interval action with its time fraction reshaped; the rate is an exponent.
//   EaseIn:    t^rate
//   EaseOut:   t^(1/rate)
//   EaseInOut: 0.5·(2t)^rate for t < 0.5, else 1 − 0.5·(2 − 2t)^rate
// A rate of zero or less behaves as 1 (no easing).
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual float ease(float t) const = 0;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    ActionEase(ActionInterval* action, float rate);
    RefPtr<ActionInterval> inner_;
    float rate_;
};

class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;

private:
    using ActionEase::ActionEase;
};

class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;

private:
    using ActionEase::ActionEase;
};

class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;

private:
    using ActionEase::ActionEase;
};

}  // namespace engine
