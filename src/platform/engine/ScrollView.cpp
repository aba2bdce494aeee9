/*
 * Shows a part of a larger container node and moves it with a finger or the mouse wheel. Both
 * handlers end in setContentOffset, which clamps the new position; resizing through the view or
 * swapping the container clamps again. The container's own position is the only record of the
 * scroll. onEnter registers the handlers and onExit removes them, while dragging_ ties the begin,
 * moves and end of one touch together.
 */
#include "platform/engine/ScrollView.h"

#include <algorithm>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Touch.h"

namespace engine {

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    auto* view = new ScrollView;
    if (!view->init(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::init(Size viewSize, Node* container) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::zero());
    setContainer(container != nullptr ? container : Node::create());
    // Comes after setContainer, so that the container's position is clamped against the real view
    // size.
    setViewSize(viewSize);
    return true;
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    // Names Node's version, since this class's own setContentSize would resize the container
    // instead.
    Node::setContentSize(size);
    if (container_) {
        container_->setPosition(clamped(container_->getPosition()));
    }
}

// A null or unchanged container is ignored, so once init has run there is always one and the
// offset methods use it unchecked.
void ScrollView::setContainer(Node* container) {
    if (container == nullptr || container == container_.get()) {
        return;
    }
    if (container_) {
        container_->removeFromParent();
    }
    // Held before it leaves its old parent, whose reference may be the last other one.
    container_ = container;
    container->removeFromParent();
    container->setAnchorPoint(Vec2::zero());
    addChild(container);
    container->setPosition(clamped(container->getPosition()));
}

void ScrollView::setContentSize(Size size) {
    if (!container_) {
        Node::setContentSize(size);  // during construction
        return;
    }
    container_->setContentSize(size);
    container_->setPosition(clamped(container_->getPosition()));
}

Size ScrollView::getContainerSize() const {
    return container_ ? container_->getContentSize() : Size();
}

// With a view 100 wide, content 300 wide gives x from -200 to 0, and content 60 wide gives 0 to
// 40.
Vec2 ScrollView::minContainerOffset() const {
    const Size content = getContainerSize();
    return {std::min(viewSize_.width - content.width, 0.0f),
            std::min(viewSize_.height - content.height, 0.0f)};
}

Vec2 ScrollView::maxContainerOffset() const {
    const Size content = getContainerSize();
    return {std::max(viewSize_.width - content.width, 0.0f),
            std::max(viewSize_.height - content.height, 0.0f)};
}

// lo never exceeds hi, as std::clamp requires: they are the min and max of the same difference
// with 0.
Vec2 ScrollView::clamped(Vec2 offset) const {
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

void ScrollView::setContentOffset(Vec2 offset, bool) {
    container_->setPosition(clamped(offset));
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

void ScrollView::scrollTowardsEnd(float distance) {
    const Vec2 offset = getContentOffset();
    if (direction_ == Direction::Horizontal) {
        setContentOffset({offset.x - distance, offset.y});
    } else {
        // y grows upwards, so the content moves up to show what lies lower: from -200 a distance
        // of 24 gives -176. Direction::Both also takes this branch.
        setContentOffset({offset.x, offset.y + distance});
    }
}

bool ScrollView::isShown() const {
    for (const Node* n = this; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

void ScrollView::onEnter() {
    Node::onEnter();
    // The listeners are made once and kept over onExit, so entering again only registers them.
    if (!listener_) {
        listenForTouches();
    }
    if (!wheel_) {
        listenForWheel();
    }
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    events.addTouchListener(listener_.get(), this);
    events.addMouseListener(wheel_.get(), this);
}

void ScrollView::listenForTouches() {
    listener_ = TouchListener::create();
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
        if (!isShown()) {
            return false;
        }
        const Vec2 p = convertToNodeSpace(touch->getLocation());
        // A second finger is refused while one drags.
        if (!Rect(Vec2::zero(), viewSize_).containsPoint(p) || dragging_ != nullptr) {
            return false;
        }
        dragging_ = touch;
        return true;
    };
    listener_->onTouchMoved = [this](Touch* touch, Event*) {
        if (touch != dragging_) {
            return;
        }
        // The finger's move in the view's own space, so a scaled or rotated view tracks it.
        const Vec2 delta =
            convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
        const Vec2 offset = getContentOffset();
        const Vec2 next(scrollsX() ? offset.x + delta.x : offset.x,
                        scrollsY() ? offset.y + delta.y : offset.y);
        setContentOffset(next);
    };
    // Serves cancelled touches too; otherwise dragging_ would stay set and block each later touch.
    auto release = [this](Touch* touch, Event*) {
        if (touch == dragging_) {
            dragging_ = nullptr;
        }
    };
    listener_->onTouchEnded = release;
    listener_->onTouchCancelled = release;
}

void ScrollView::listenForWheel() {
    wheel_ = MouseListener::create();
    wheel_->onMouseWheel = [this](Vec2 location, float steps, Event*) {
        if (!isShown() || !Rect(Vec2::zero(), viewSize_).containsPoint(convertToNodeSpace(location))) {
            return false;
        }
        // One step up gives a distance of -24, back towards the start.
        scrollTowardsEnd(-steps * kWheelStep);
        return true;
    };
}

void ScrollView::onExit() {
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    if (listener_) {
        events.removeListener(listener_.get());
    }
    if (wheel_) {
        events.removeListener(wheel_.get());
    }
    // The end of a touch can no longer arrive once the listener is removed, and a leftover value
    // would refuse touches after the next onEnter.
    dragging_ = nullptr;
    Node::onExit();
}

void ScrollView::visit(Renderer& renderer, const Transform& parentTransform) {
    if (!isVisible()) {
        return;
    }
    const Transform world = parentTransform * getNodeToParentTransform();
    // Returning early for a hidden view happens before this, so each pushClip has its popClip.
    renderer.pushClip(world.apply(Rect(Vec2::zero(), viewSize_)));
    Node::visit(renderer, parentTransform);
    renderer.popClip();
}

}  // namespace engine
