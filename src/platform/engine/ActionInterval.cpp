/*
 * Changes node properties over time and combines such actions. step turns elapsed time into a
 * fraction from 0 to 1 and update applies it, starting from the value that startWithTarget read
 * from the node, so an action must be started before it is updated. Sequence, Spawn and
 * RepeatForever drive their parts through the same calls. A null target_ means stopped, and they
 * test it again after running a part, because a call-back may have stopped them.
 */
#include "platform/engine/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"

namespace engine {

namespace {

template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    // Rounds to nearest, so 0 to 255 at half time gives 128. The clamp keeps the conversion in
    // range should t leave 0..1.
    return static_cast<std::uint8_t>(std::lround(std::clamp(lerp(from, to, t), 0.0f, 255.0f)));
}

// Null entries are dropped, so positions in the result can differ from those in the caller's list.
std::vector<RefPtr<FiniteTimeAction>> retained(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    for (FiniteTimeAction* a : actions) {
        if (a) {
            out.emplace_back(a);
        }
    }
    return out;
}

}  // namespace

ActionInterval::ActionInterval(float duration) {
    duration_ = std::max(0.0f, duration);
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0f;
}

void ActionInterval::step(float dt) {
    // elapsed_ may run past duration_; only the fraction is capped. RepeatForever needs that
    // excess.
    elapsed_ += dt;
    const float t = duration_ > 0.0f ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    update(t);
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start, not at creation, so a move inside a Sequence begins where the earlier
    // parts left the node.
    from_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) {
        target_->setPosition(from_ + (to_ - from_) * t);
    }
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return autoreleased(new ScaleTo(duration, scale, scale));
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) {
        return;
    }
    target_->setScaleX(lerp(fromX_, toX_, t));
    // Tested again in case setting the first scale led to this action being stopped.
    if (target_) {
        target_->setScaleY(lerp(fromY_, toY_, t));
    }
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}
FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration, 255));
}
FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration, 0));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) {
        target_->setOpacity(lerpByte(from_, to_, t));
    }
}

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return autoreleased(new TintTo(duration, Color3B(r, g, b)));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_) {
        target_->setColor(
            {lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
    }
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) {
        // Computed from the starting angle and not from the last one, so rounding doesn't build up
        // over many steps. Each restart reads the angle anew, so repeats keep turning.
        target_->setRotation(from_ + delta_ * t);
    }
}

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto parts = retained(actions);
    float total = 0.0f;
    for (auto& a : parts) {
        total += a->getDuration();
    }
    return autoreleased(new Sequence(std::move(parts), total));
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionList(std::move(actions), duration) {
    // Durations of 1, 0 and 2 give starts of 0, 1 and 1.
    float start = 0.0f;
    for (auto& a : actions_) {
        starts_.push_back(start);
        start += a->getDuration();
    }
}

// No part is started yet; update starts each one when its turn comes, so that it reads the node as
// it is then.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) {
        actions_[current_]->stop();
    }
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // The end uses duration_ itself, and finished is forced below as well, so rounding can't leave
    // the last part incomplete.
    const float now = t >= 1.0f ? duration_ : t * duration_;
    // A call-back may drop the last other reference to this sequence; this one keeps its members
    // valid until update returns.
    RefPtr<Sequence> keep(this);
    // One update can pass through several parts. With durations 1, 0 and 2, a jump from 0.5 to 1.5
    // finishes the first, runs the second and puts the third at (1.5 - 1) / 2 = 0.25.
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* part = actions_[current_].get();
        const float start = starts_[current_];
        const float length = part->getDuration();
        // A timed part that would begin exactly now waits for a later update, while a zero-length
        // part runs at once.
        if (now < start || (now == start && length > 0.0f && t < 1.0f)) {
            break;
        }
        if (!currentStarted_) {
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        const bool finished = t >= 1.0f || now >= start + length;
        if (!finished) {
            // length can't be 0 here: now has reached start but not start + length.
            part->update((now - start) / length);
            break;
        }
        part->update(1.0f);
        // The part may have stopped this sequence (a call-back stopping the node's actions).
        if (!target_) {
            return;
        }
        part->stop();
        currentStarted_ = false;
        ++current_;
    }
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto parts = retained(actions);
    float longest = 0.0f;
    for (auto& a : parts) {
        longest = std::max(longest, a->getDuration());
    }
    return autoreleased(new Spawn(std::move(parts), longest));
}

// The size comes from actions_, since the parameter has been moved from by then.
Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionList(std::move(actions), duration), finished_(actions_.size(), false) {}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->startWithTarget(target);
        finished_[i] = false;
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // Finished parts were already stopped in update, so they aren't stopped twice.
        if (!finished_[i]) {
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float now = t >= 1.0f ? duration_ : t * duration_;
    RefPtr<Spawn> keep(this);
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) {
            continue;
        }
        FiniteTimeAction* part = actions_[i].get();
        const float length = part->getDuration();
        const bool done = t >= 1.0f || now >= length;
        // With parts of 1 and 4 seconds at t = 0.5, now is 2: the first gets 1.0 and is stopped,
        // the second gets 0.5.
        part->update(done ? 1.0f : now / length);
        // If the part stopped this spawn, stop has already dealt with it, so it is left alone.
        if (done && target_) {
            finished_[i] = true;
            part->stop();
        }
    }
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

void RepeatForever::step(float dt) {
    if (!target_) {
        return;
    }
    RefPtr<RepeatForever> keep(this);
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) {
        return;
    }
    // Carry the overshoot into the next round; a zero-length action runs once per step.
    const float overshoot =
        inner_->getDuration() > 0.0f ? inner_->getElapsed() - inner_->getDuration() : 0.0f;
    // The overshoot must be taken before this restart, which sets elapsed_ back to 0.
    inner_->stop();
    inner_->startWithTarget(target_);
    if (overshoot > 0.0f) {
        // Whole missed rounds are skipped: a 1 second action at 2.3 seconds overshoots by 1.3 and
        // resumes at 0.3.
        inner_->step(std::fmod(overshoot, inner_->getDuration()));
    }
}

void RepeatForever::update(float t) {
    inner_->update(t);
}

}  // namespace engine
