#pragma once

#include <functional>

#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

namespace zeltrix {

// The short countdown before a paused round goes on: "3", "2", "1" in the middle of the
// field, kStepSeconds each (with "countdown.wav"), then the callback is called and the node
// takes itself out of its parent. It runs on its own actions, so it stands still while its
// scene is covered.
class ResumeCountdown : public engine::Node {
public:
    static constexpr int kFirst = 3;
    static constexpr float kStepSeconds = 0.5f;

    static ResumeCountdown* create(std::function<void()> finished);

    engine::LabelTTF* getLabel() const { return label_.get(); }

protected:
    ResumeCountdown() = default;

private:
    bool init(std::function<void()> finished);
    void show(int number);

    engine::RefPtr<engine::LabelTTF> label_;
};

}  // namespace zeltrix
