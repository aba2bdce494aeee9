#pragma once

#include <functional>

#include "platform/engine/Action.h"

namespace engine {

// An action that completes in its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

// Calls a function once. Cancelled by stopping before it runs.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::function<void()> function_;
    bool called_ = false;
};

}  // namespace engine
