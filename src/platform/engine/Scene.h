#pragma once

#include "platform/engine/Node.h"

namespace engine {

// The root of a tree the director runs. Its content size is the design size at creation.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // For a screen whose only motion without input is a slow ambient animation: once calm it
    // is drawn at most once per this many seconds (see RedrawPolicy). 0, the default: every
    // frame.
    void setAmbientFrameInterval(float seconds) { ambientFrameInterval_ = seconds; }
    float getAmbientFrameInterval() const { return ambientFrameInterval_; }

private:
    float ambientFrameInterval_ = 0.0f;
};

}  // namespace engine
