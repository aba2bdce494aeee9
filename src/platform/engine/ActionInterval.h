#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Color.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Vec2.h"

namespace engine {

// An action spread over its duration: step accumulates time and applies
// update(elapsed / duration), clamped to 1. Zero durations complete in the first step.
// The "to" actions read their start value from the node when they start.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    float getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration);
    float elapsed_ = 0.0f;
};

// An action that drives one inner interval action on its node: starting and stopping it
// starts and stops the inner one. Base is the kind of action the wrapper itself is.
template <typename Base>
class ActionWrapper : public Base {
public:
    void startWithTarget(Node* target) override {
        Base::startWithTarget(target);
        inner_->startWithTarget(target);
    }
    void stop() override {
        inner_->stop();
        Base::stop();
    }
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    template <typename... BaseArguments>
    explicit ActionWrapper(ActionInterval* inner, BaseArguments... arguments)
        : Base(arguments...), inner_(inner) {}
    RefPtr<ActionInterval> inner_;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float duration, Vec2 to) : ActionInterval(duration), to_(to) {}
    Vec2 from_, to_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), toX_(sx), toY_(sy) {}
    float fromX_ = 1.0f, fromY_ = 1.0f, toX_, toY_;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t to) : ActionInterval(duration), to_(to) {}

private:
    std::uint8_t from_ = 255, to_;
};

// Fades to opacity 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    using FadeTo::FadeTo;
};

// Fades to opacity 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    using FadeTo::FadeTo;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, Color3B to) : ActionInterval(duration), to_(to) {}
    Color3B from_, to_;
};

// Adds degrees (clockwise) to the rotation the node has when the action starts.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float delta) : ActionInterval(duration), delta_(delta) {}
    float from_ = 0.0f, delta_;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float t) override {}

private:
    using ActionInterval::ActionInterval;
};

// A composite of the actions it is created from, null entries left out. Every way of listing
// them ends in Derived::create(const std::vector<FiniteTimeAction*>&).
template <typename Derived>
class ActionList : public ActionInterval {
public:
    static Derived* create(std::initializer_list<FiniteTimeAction*> actions) {
        return Derived::create(std::vector<FiniteTimeAction*>(actions));
    }
    template <typename... Actions>
    static Derived* create(FiniteTimeAction* first, Actions*... rest) {
        return Derived::create(std::vector<FiniteTimeAction*>{first, rest...});
    }

protected:
    ActionList(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
        : ActionInterval(duration), actions_(std::move(actions)) {}
    std::vector<RefPtr<FiniteTimeAction>> actions_;
};

// Runs its actions one after the other; its duration is their sum. When a step passes
// several parts, each one is completed in order.
class Sequence : public ActionList<Sequence> {
public:
    using ActionList::create;
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
    std::vector<float> starts_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; its duration is the longest of theirs.
class Spawn : public ActionList<Spawn> {
public:
    using ActionList::create;
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
    std::vector<bool> finished_;
};

// Restarts its action whenever it completes, carrying the time left over. Never done.
class RepeatForever : public ActionWrapper<Action> {
public:
    static RepeatForever* create(ActionInterval* action);
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(ActionInterval* action) : ActionWrapper(action) {}
};

}  // namespace engine
