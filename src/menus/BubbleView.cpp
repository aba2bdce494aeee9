/*
 * Turns touches into dragging and leaves the verdict on a drop to the delegate. A claimed touch
 * fills activeTouch_, touchOffset_ and originalPosition_, which the later touch callbacks read.
 * The bubble's position is in its parent's space, while the delegate is given world points, so
 * each report is converted first. Colour and opacity are written twice, to the layer and to the
 * picture, because the layer does not pass its opacity down.
 */
#include "menus/BubbleView.h"

#include "menus/BubbleViewDelegate.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/Director.h"

namespace zeltrix {

namespace {
constexpr float kCell = 64.0f;
}

BubbleView* BubbleView::create(Type type, BubbleViewDelegate* delegate) {
    auto* bubble = new BubbleView;
    if (!bubble->init(type, delegate)) {
        delete bubble;
        return nullptr;
    }
    bubble->autorelease();
    return bubble;
}

bool BubbleView::init(Type type, BubbleViewDelegate* delegate) {
    if (!Layer::init()) {
        return false;
    }
    // The type picks the column of the sheet: type 2 starts at x = 2 * 64 = 128.
    picture_ = engine::Sprite::create("bubble-spritesheet.png",
                                      engine::Rect(static_cast<float>(type) * kCell, 0.0f, kCell, kCell));
    if (!picture_) {
        return false;
    }
    type_ = type;
    delegate_ = delegate;
    // The picture carries colour and opacity; the bubble keeps the same values for the
    // actions that read them, without multiplying them into the picture again.
    setCascadeOpacityEnabled(false);
    setContentSize(picture_->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    picture_->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    addChild(picture_);

    listener_ = engine::TouchListener::create();
    // The callbacks hold a plain this. The bubble owns the listener, so a retaining pointer here
    // would close a cycle and neither would be freed.
    listener_->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return touchBegan(t); };
    listener_->onTouchMoved = [this](engine::Touch* t, engine::Event*) { touchMoved(t); };
    listener_->onTouchEnded = [this](engine::Touch* t, engine::Event*) { touchEnded(t); };
    listener_->onTouchCancelled = [this](engine::Touch* t, engine::Event*) { touchCancelled(t); };
    engine::Director::getInstance()->getEventDispatcher().addTouchListener(listener_, this);
    return true;
}

void BubbleView::setColor(engine::Color3B color) {
    Layer::setColor(color);
    picture_->setColor(color);
}

void BubbleView::setOpacity(std::uint8_t opacity) {
    Layer::setOpacity(opacity);
    picture_->setOpacity(opacity);
}

void BubbleView::setTouchEnabled(bool enabled) {
    listener_->enabled = enabled;
}

void BubbleView::snapBackToOriginalPosition() {
    // The target is in the coordinates of the parent the bubble had when the drag began, so a
    // delegate that refuses a drop must leave the bubble in that parent.
    runAction(engine::EaseInOut::create(engine::MoveTo::create(0.2f, originalPosition_), 2.0f));
}

void BubbleView::removeSelfFromParent() {
    removeFromParent(true);
}

engine::Vec2 BubbleView::worldPosition() const {
    // The position is relative to the parent, so the parent does the conversion; without one the
    // plain position is returned.
    return getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
}

bool BubbleView::touchBegan(engine::Touch* touch) {
    const engine::Vec2 p = convertTouchToNodeSpace(touch);
    const engine::Size size = getContentSize();
    // The edges count as inside: in a 64 x 64 bubble the point (64, 64) is a hit, (65, 10) is not.
    if (p.x < 0.0f || p.y < 0.0f || p.x > size.width || p.y > size.height) {
        return false;
    }
    picture_->runAction(engine::ScaleTo::create(0.05f, 1.2f));
    activeTouch_ = touch;
    // Measured from the anchor point, which is the centre. At scale 1, a grab 10 to the right of
    // the centre keeps the centre 10 to the left of the finger, so the bubble does not jump on the
    // first move.
    touchOffset_ = convertTouchToNodeSpaceAR(touch);
    // Noted before the delegate is told, so a move it makes in response does not change the way
    // back.
    originalPosition_ = getPosition();
    if (delegate_) {
        delegate_->bubbleViewDragStarted(this, worldPosition());
    }
    return true;
}

void BubbleView::touchMoved(engine::Touch* touch) {
    if (touch != activeTouch_.get()) {
        return;
    }
    const engine::Vec2 inParent =
        getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    setPosition(inParent - touchOffset_);
}

void BubbleView::touchEnded(engine::Touch* touch) {
    // The delegate may hand the bubble to another parent or drop it: keep it alive.
    engine::RefPtr<BubbleView> self(this);
    picture_->runAction(engine::ScaleTo::create(0.05f, 1.0f));
    // Cleared before the delegate is asked, so isDragged() already answers false inside
    // bubbleViewDragFinished. Without a delegate the bubble stays where it was dropped.
    activeTouch_ = nullptr;
    if (delegate_ && !delegate_->bubbleViewDragFinished(this, worldPosition())) {
        snapBackToOriginalPosition();
    }
}

void BubbleView::touchCancelled(engine::Touch* touch) {
    activeTouch_ = nullptr;
    snapBackToOriginalPosition();
}

}  // namespace zeltrix
