#include "platform/engine/ActionEase.h"

#include <cmath>

namespace engine {

ActionEase::ActionEase(ActionInterval* action, float rate)
    : ActionInterval(action->getDuration()), inner_(action), rate_(rate > 0.0f ? rate : 1.0f) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (target_)
        inner_->update(ease(t));
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    if (!action)
        return nullptr;
    auto* ease = new EaseIn(action, rate);
    ease->autorelease();
    return ease;
}

float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (!action)
        return nullptr;
    auto* ease = new EaseOut(action, rate);
    ease->autorelease();
    return ease;
}

float EaseOut::ease(float t) const {
    return std::pow(t, 1.0f / rate_);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    if (!action)
        return nullptr;
    auto* ease = new EaseInOut(action, rate);
    ease->autorelease();
    return ease;
}

float EaseInOut::ease(float t) const {
    const float u = t * 2.0f;
    if (u < 1.0f)
        return 0.5f * std::pow(u, rate_);
    return 1.0f - 0.5f * std::pow(2.0f - u, rate_);
}

}  // namespace engine
