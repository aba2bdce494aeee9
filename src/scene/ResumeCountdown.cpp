/*
 * Counts down in a node that drives itself: init() builds one action sequence that shows each
 * number, waits, and at the end removes the node and calls back. It starts as soon as the node is
 * created, and its actions advance only while the node is running in a scene.
 */
#include "scene/ResumeCountdown.h"

#include <string>
#include <vector>

#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/AudioEngine.h"
#include "widgets/Widgets.h"

namespace zeltrix {

ResumeCountdown* ResumeCountdown::create(std::function<void()> finished) {
    auto* countdown = new ResumeCountdown;
    if (!countdown->init(std::move(finished))) {
        delete countdown;
        return nullptr;
    }
    countdown->autorelease();
    return countdown;
}

bool ResumeCountdown::init(std::function<void()> finished) {
    if (!Node::init()) {
        return false;
    }
    label_ = guiCreateLabel(std::to_string(kFirst), 60.0f);
    if (!label_) {
        return false;
    }
    label_->setColor(engine::Color3B::white());
    addChild(label_);

    std::vector<engine::FiniteTimeAction*> steps;
    // Shows 3 at 0 s, 2 at 0.5 s and 1 at 1 s; the last delay keeps the 1 up until the callback at
    // 1.5 s.
    for (int number = kFirst; number >= 1; --number) {
        steps.push_back(engine::CallFunc::create([this, number] { show(number); }));
        steps.push_back(engine::DelayTime::create(kStepSeconds));
    }
    steps.push_back(engine::CallFunc::create([this, finished = std::move(finished)] {
        // The callback may drop the last other reference to this node.
        engine::RefPtr<ResumeCountdown> self(this);
        // Done before the callback, which therefore finds the node already out of its parent.
        removeFromParent();
        if (finished) {
            finished();
        }
    }));
    runAction(engine::Sequence::create(steps));
    return true;
}

void ResumeCountdown::show(int number) {
    label_->setString(std::to_string(number));
    engine::AudioEngine::getInstance()->playEffect("countdown.wav");
}

}  // namespace zeltrix
