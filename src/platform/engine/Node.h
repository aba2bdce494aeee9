#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vec2.h"

namespace engine {

class Action;
class Renderer;
class Touch;

// A node of the scene tree.
//
// A node retains its children; children are kept sorted by local z-order, equal z-orders in
// the order they were added. Drawing visits children with negative z-order first, then the
// node itself, then the rest, so later siblings draw on top.
//
// Geometry: the position is where the anchor point (a fraction of the content size) lies in
// the parent's space; rotation is in degrees, positive clockwise; scale applies about the
// anchor. Children are placed in the node's own space, whose origin is the lower left corner
// of its content.
//
// A node is running while it is part of the running scene (between onEnter and onExit).
// Only running nodes are stepped, run their actions and receive input; schedules and
// actions set up earlier wait until the node enters. Removing a node from its parent cleans
// it up by default: its schedules, actions and input listeners are dropped. A node may
// remove itself (or others) from inside its own callbacks.
//
// Opacity cascades to children multiplicatively unless switched off per node; colour
// cascading is off by default (setCascadeColorEnabled).
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    virtual bool init();

    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    // Cleanup drops the child's schedules, actions and listeners (and those of its subtree).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // The first child with that tag, or nullptr.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // Moves the node behind its later equal-z siblings' order: it becomes the last of its z.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    // The anchor in the node's own space (anchor fraction times content size).
    Vec2 getAnchorPointInPoints() const;
    virtual void setScale(float scale);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    // getScale() is scale x; meaningful when both are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degreesClockwise);
    float getRotation() const { return rotation_; }
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const;
    virtual void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }

    // The content rectangle in the parent's space (axis-aligned bounds when rotated).
    Rect getBoundingBox() const;
    Transform getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Transform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Node space relative to the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Drops schedules, actions and listeners of this node and its subtree.
    virtual void cleanup();

    // Calls update(dt) once per step while running.
    void scheduleUpdate();
    // Updates of lower priority run first; scheduleUpdate() is priority 0.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // One call after delay seconds (measured while the node runs); replaces a timer of the
    // same key.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    // Repeated calls every interval seconds (0: every step) until unscheduled.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Timers and the per-frame step.
    void unscheduleAllCallbacks();

    // Starts the action on this node; returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Pauses and resumes this node's schedules, actions and input listeners.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Emits this node's own triangles through the renderer. Empty for plain nodes.
    virtual void draw(Renderer& renderer, const Transform& worldTransform) {}
    // Draws the subtree in draw order. Invisible nodes skip their whole subtree.
    virtual void visit(Renderer& renderer, const Transform& parentTransform);

protected:
    Node();

private:
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // retained
    int tag_ = kInvalidTag;
    std::string name_;
    int localZOrder_ = 0;
    Vec2 position_;
    Vec2 anchor_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    std::uint8_t opacity_ = 255;
    Color3B color_ = Color3B::white();
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = false;
    bool visible_ = true;
    Size contentSize_;
    bool running_ = false;
    bool paused_ = false;
    bool updateScheduled_ = false;
};

}  // namespace engine
