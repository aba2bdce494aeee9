/*
 * Keeps a tree of nodes and passes lifecycle, transforms and drawing down it, while schedules and
 * actions are handed to the Director's scheduler and action manager with the node as their target.
 * Adding to a running parent enters the child at once; removal runs the exit callbacks first, then
 * cleanup, and unlinks last. Callbacks may change the tree at any of these points, so loops that
 * call out work on retained snapshots or look at the child list afresh.
 */
#include "platform/engine/Node.h"

#include <algorithm>

#include "platform/engine/Action.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Touch.h"

namespace engine {

Node::Node() = default;

Node::~Node() {
    // A child may outlive this node if something else retains it, so its parent pointer is cleared
    // before the reference is dropped.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // Callbacks scheduled by this node capture a raw pointer to it, so they must be gone before
    // its memory is. A Director that no longer exists is not created again just for this.
    if (Director* director = Director::instanceIfExists()) {
        director->getScheduler().unscheduleAllForTarget(this);
        director->getActionManager().removeAllActionsFromTarget(this);
        director->getEventDispatcher().removeListenersForNode(this);
    }
}

Node* Node::create() {
    auto* node = new Node;
    if (!node->init()) {
        // Deleted directly because autorelease has not been called yet; on success the caller gets
        // no reference of its own and must retain the node or add it to a parent to keep it.
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool Node::init() {
    return true;
}

void Node::addChild(Node* child) {
    // Null is passed on with a placeholder z-order and turned away by the last overload.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // A child that already has a parent is left where it is; it must be removed there first.
    if (!child || child == this || child->parent_) {
        return;
    }
    child->retain();
    // The z-order has to be set before insertChild, which sorts by it, and the parent before
    // onEnter, so that the callback sees the node in its place.
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child) {
    // upper_bound finds the first sibling with a greater z, which puts the child after its equals:
    // adding z 0 to siblings 0, 0, 5 inserts it at index 2.
    auto at = std::upper_bound(children_.begin(), children_.end(), child->localZOrder_,
                               [](int z, const Node* n) { return z < n->localZOrder_; });
    children_.insert(at, child);
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    // Taken out before reinsertion because insertChild needs the remaining list sorted. The
    // parent's reference moves along with the pointer, so there is no retain or release.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->insertChild(this);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Holds the child through its callbacks and the release below, even when the parent had the
    // last reference.
    RefPtr<Node> keep(child);
    // The child is still linked while it exits, so its callbacks can reach the parent.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // onExit may already have removed it.
    auto it = std::find(children_.begin(), children_.end(), child);
    // The removal that got there first has also released the parent's reference; going on would
    // release it twice.
    if (it == children_.end()) {
        return;
    }
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // The list is read again on each round because exit callbacks may remove siblings or add new
    // children; those added are removed too.
    while (!children_.empty()) {
        detachChild(children_.back(), cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

void Node::setPosition(Vec2 position) {
    position_ = position;
}
void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
}
Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}
void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
}
void Node::setScaleX(float scale) {
    scaleX_ = scale;
}
void Node::setScaleY(float scale) {
    scaleY_ = scale;
}
void Node::setRotation(float degreesClockwise) {
    rotation_ = degreesClockwise;
}
void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
}
void Node::setColor(Color3B color) {
    color_ = color;
}
void Node::setContentSize(Size size) {
    contentSize_ = size;
}

std::uint8_t Node::getDisplayedOpacity() const {
    // The parent's flag decides, not this node's own. A node without a parent shows its own
    // opacity.
    if (!parent_ || !parent_->cascadeOpacity_) {
        return opacity_;
    }
    // The product is computed as int, so 255 * 255 does not overflow, and the division rounds
    // down: opacity 128 under a displayed 128 gives 16384 / 255 = 64.
    return static_cast<std::uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const {
    if (!parent_ || !parent_->cascadeColor_) {
        return color_;
    }
    const Color3B p = parent_->getDisplayedColor();
    return {static_cast<std::uint8_t>(color_.r * p.r / 255), static_cast<std::uint8_t>(color_.g * p.g / 255),
            static_cast<std::uint8_t>(color_.b * p.b / 255)};
}

Transform Node::getNodeToParentTransform() const {
    // The rightmost factor applies first: move the anchor to the origin, scale, rotate, then move
    // to the position. With content 100 x 50, anchor (0.5, 0.5), scale 2, no rotation and position
    // (10, 20), the corner (0, 0) goes to (-50, -25), (-100, -50) and finally (-90, -30).
    return Transform::translation(position_) * Transform::rotationClockwise(rotation_) *
           Transform::scaling(scaleX_, scaleY_) * Transform::translation(-getAnchorPointInPoints());
}

Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // Each ancestor is multiplied on the left, so a point passes through the nearest parent
        // first and the root last.
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

Transform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2::zero(), contentSize_));
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}
Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}
Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their callbacks is entered by
    // addChild.
    running_ = true;
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children) {
        // Skips a child that an earlier callback removed, and one that was removed and added
        // again, which addChild has already entered.
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
    // A pause() made before entering stays in force until resume().
    if (!paused_) {
        Director* d = Director::getInstance();
        d->getScheduler().resumeTarget(this);
        d->getActionManager().resumeTarget(this);
    }
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children) {
        if (child->parent_ == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    Director* d = Director::getInstance();
    // The node's schedules and actions are only paused here, so a node removed without cleanup can
    // take them up when it enters again.
    d->getScheduler().pauseTarget(this);
    d->getActionManager().pauseTarget(this);
    running_ = false;
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    if (Director* d = Director::instanceIfExists()) {
        d->getScheduler().unscheduleAllForTarget(this);
        d->getActionManager().removeAllActionsFromTarget(this);
        d->getEventDispatcher().removeListenersForNode(this);
    }
    updateScheduled_ = false;
    // Unlike the enter and exit loops there is no parent check, so a child detached during the
    // loop is still cleaned up.
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children) {
        child->cleanup();
    }
}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The last argument starts the update paused while the node is outside the running scene or
    // paused; onEnter or resume() sets it going. The same condition is used for timers and
    // actions.
    Director::getInstance()->getScheduler().scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, !running_ || paused_);
    updateScheduled_ = true;
}

void Node::unscheduleUpdate() {
    if (Director* d = Director::instanceIfExists()) {
        d->getScheduler().unscheduleUpdate(this);
    }
    updateScheduled_ = false;
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    Director::getInstance()->getScheduler().scheduleOnce(std::move(callback), this, delay,
                                                         !running_ || paused_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    Director::getInstance()->getScheduler().schedule(
        std::move(callback), this, interval, Scheduler::kRepeatForever, 0.0f, !running_ || paused_, key);
}

void Node::unschedule(const std::string& key) {
    if (Director* d = Director::instanceIfExists()) {
        d->getScheduler().unschedule(key, this);
    }
}

bool Node::isScheduled(const std::string& key) const {
    Director* d = Director::instanceIfExists();
    return d && d->getScheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (Director* d = Director::instanceIfExists()) {
        d->getScheduler().unscheduleAllForTarget(this);
    }
    updateScheduled_ = false;
}

Action* Node::runAction(Action* action) {
    if (!action) {
        return nullptr;
    }
    Director::getInstance()->getActionManager().addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() {
    if (Director* d = Director::instanceIfExists()) {
        d->getActionManager().removeAllActionsFromTarget(this);
    }
}

void Node::stopAction(Action* action) {
    // An action that runs on another node is left alone.
    if (!action || action->getTarget() != this) {
        return;
    }
    Director::getInstance()->getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (Director* d = Director::instanceIfExists()) {
        d->getActionManager().removeActionByTag(tag, this);
    }
}

Action* Node::getActionByTag(int tag) const {
    Director* d = Director::instanceIfExists();
    return d ? d->getActionManager().getActionByTag(tag, this) : nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
    Director* d = Director::instanceIfExists();
    return d ? d->getActionManager().getNumberOfRunningActionsInTarget(this) : 0;
}

void Node::pause() {
    // The flag outlives onExit and onEnter, and it belongs to this node alone; children keep their
    // own.
    paused_ = true;
    Director* d = Director::getInstance();
    d->getScheduler().pauseTarget(this);
    d->getActionManager().pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    // Outside the running scene only the flag changes; onEnter then does the resuming.
    if (!running_) {
        return;
    }
    Director* d = Director::getInstance();
    d->getScheduler().resumeTarget(this);
    d->getActionManager().resumeTarget(this);
}

void Node::visit(Renderer& renderer, const Transform& parentTransform) {
    if (!visible_) {
        return;
    }
    const Transform world = parentTransform * getNodeToParentTransform();
    // Drawing may drop the last outside reference to this node, and the loops below still need its
    // child list.
    RefPtr<Node> keep(this);
    std::size_t i = 0;
    // Relies on the sorted list: with z-orders -1, 0, 3 this loop draws -1, then comes the node
    // itself, and the second loop goes on from the same index with 0 and 3. Indices are checked
    // against the current size, since a visit may change the list.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        RefPtr<Node> child(children_[i]);
        child->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < children_.size(); ++i) {
        RefPtr<Node> child(children_[i]);
        child->visit(renderer, world);
    }
}

}  // namespace engine
