#pragma once

#include "platform/engine/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. Actions run on the node's action list
// (Node::runAction, ActionManager): started with startWithTarget, advanced with step, and
// stopped when done or when removed. An action instance runs on one node at a time; the
// composite actions restart their parts as needed.
//
// Stopping an action (stop, or the node's stopAllActions) ends it at once: parts of a
// sequence that have not run yet, call-backs included, never run.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies the state at fraction t (0..1) of the action.
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    // Tags select actions for stopActionByTag.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    Node* target_ = nullptr;  // not retained; null once stopped

private:
    int tag_ = kInvalidTag;
};

// An action with a known duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    float duration_ = 0.0f;
};

}  // namespace engine
