/*
 * Turns touches into button events and keeps the button's look in step with them. The listener
 * made on the first onEnter holds the claimed touch in touch_, drives setHighlighted for scale and
 * background, and calls send to reach the matching targets. Release and cancellation pass through
 * endPress before the event is sent, so handlers see a button already at rest.
 */
#include "platform/engine/ControlButton.h"

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"

namespace engine {

namespace {
constexpr float kZoom = 1.1f;
}

ControlButton* ControlButton::create(Scale9Sprite* background) {
    if (background == nullptr) {
        return nullptr;
    }
    auto* button = new ControlButton;
    if (!button->init(background)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool ControlButton::init(Scale9Sprite* background) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setBackgroundSpriteForState(background, ControlState::Normal);
    setPreferredSize(background->getContentSize());
    return true;
}

void ControlButton::addTarget(Ref* target, Handler handler, ControlEvent events) {
    if (handler) {
        targets_.push_back(std::make_shared<Target>(Target{target, std::move(handler), events}));
    }
}

void ControlButton::removeTarget(Ref* target, ControlEvent events) {
    const auto removing = static_cast<unsigned>(events);
    // Clears just the named events: an entry for TouchDown | TouchUpInside (3) that loses
    // TouchDown (1) keeps 2 and stays. At 0 it is erased, and its removed flag tells a send in
    // progress, which shares the entry, to skip it.
    std::erase_if(targets_, [&](const std::shared_ptr<Target>& t) {
        if (t->target != target) {
            return false;
        }
        t->events = static_cast<ControlEvent>(static_cast<unsigned>(t->events) & ~removing);
        t->removed = static_cast<unsigned>(t->events) == 0;
        return t->removed;
    });
}

void ControlButton::send(ControlEvent event) {
    // Holds the button until the loop ends, since a handler may release the last other reference
    // to it.
    RefPtr<ControlButton> keep(this);
    // A separate list, because handlers may add or remove targets and so change targets_ during
    // the calls. A target added meanwhile first hears the next event.
    std::vector<std::shared_ptr<Target>> receivers;
    for (const auto& t : targets_) {
        if (hasEvent(t->events, event)) {
            receivers.push_back(t);
        }
    }
    for (const auto& t : receivers) {
        // Checked again here: an earlier handler may have removed this target or some of its
        // events.
        if (!t->removed && hasEvent(t->events, event)) {
            t->handler(this, event);
        }
    }
}

void ControlButton::setEnabled(bool enabled) {
    // With touch_ cleared, later moves and the release of this touch no longer match in the
    // listener, so nothing more is reported for it.
    if (!enabled && isPushed()) {
        endPress();
    }
    enabled_ = enabled;
    updateBackgrounds();
}

void ControlButton::setPreferredSize(Size size) {
    setContentSize(size);
}

void ControlButton::setContentSize(Size size) {
    Node::setContentSize(size);
    // Hidden backgrounds are resized too, so a change of state only has to switch visibility.
    for (const auto& background : backgrounds_) {
        if (background) {
            background->setContentSize(size);
            background->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
        }
    }
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state) {
    RefPtr<Scale9Sprite>& slot = backgrounds_[static_cast<int>(state)];
    // Normal has to stay filled because updateBackgrounds falls back to it.
    if (sprite == nullptr && state == ControlState::Normal) {
        return;
    }
    if (slot) {
        slot->removeFromParent();
    }
    slot = sprite;
    if (sprite != nullptr) {
        // The sprite may still hang under another node; the reference in slot keeps it alive
        // between the two parents.
        sprite->removeFromParent();
        addChild(sprite);
        const Size size = getContentSize();
        // A button without a size leaves the sprite at its own, which init then reads as the
        // preferred size.
        if (size.width > 0.0f || size.height > 0.0f) {
            sprite->setContentSize(size);
        }
        sprite->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
        sprite->setColor(getColor());
    }
    updateBackgrounds();
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(ControlState state) const {
    return backgrounds_[static_cast<int>(state)].get();
}

void ControlButton::updateBackgrounds() {
    ControlState state = ControlState::Normal;
    if (!enabled_) {
        state = ControlState::Disabled;
    } else if (highlighted_) {
        state = ControlState::Highlighted;
    }
    if (!backgrounds_[static_cast<int>(state)]) {
        state = ControlState::Normal;
    }
    for (int i = 0; i < 3; ++i) {
        if (backgrounds_[i]) {
            backgrounds_[i]->setVisible(i == static_cast<int>(state));
        }
    }
}

void ControlButton::setColor(Color3B color) {
    Node::setColor(color);
    for (const auto& background : backgrounds_) {
        if (background) {
            background->setColor(color);
        }
    }
}

void ControlButton::setHighlighted(bool highlighted) {
    // Without this return a repeated highlight would save the zoomed scale as the resting one: 1.0
    // would become 1.1, then 1.21, and the release would restore 1.1.
    if (highlighted == highlighted_) {
        return;
    }
    highlighted_ = highlighted;
    if (zoomOnTouchDown_) {
        if (highlighted) {
            scaleBeforeZoomX_ = getScaleX();
            scaleBeforeZoomY_ = getScaleY();
            setScaleX(scaleBeforeZoomX_ * kZoom);
            setScaleY(scaleBeforeZoomY_ * kZoom);
        } else {
            setScaleX(scaleBeforeZoomX_);
            setScaleY(scaleBeforeZoomY_);
        }
    }
    updateBackgrounds();
}

void ControlButton::endPress() {
    touch_.reset();
    setHighlighted(false);
}

bool ControlButton::canTakeTouches() const {
    if (!enabled_ || !isRunning()) {
        return false;
    }
    for (const Node* n = this; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

bool ControlButton::isTouchInside(Vec2 worldPoint) const {
    // The bounding box is in the parent's space, so the point is converted to that space and not
    // to the button's own.
    const Vec2 p = getParent() != nullptr ? getParent()->convertToNodeSpace(worldPoint) : worldPoint;
    return getBoundingBox().containsPoint(p);
}

void ControlButton::onEnter() {
    Node::onEnter();
    if (!listener_) {
        listener_ = TouchListener::create();
        listener_->onTouchBegan = [this](Touch* touch, Event*) {
            if (!canTakeTouches() || !isTouchInside(touch->getLocation())) {
                return false;
            }
            // Set before the event goes out, so a TouchDown handler finds isPushed() true and can
            // end the press by disabling the button.
            touch_ = touch;
            setHighlighted(true);
            send(ControlEvent::TouchDown);
            return true;
        };
        listener_->onTouchMoved = [this](Touch* touch, Event*) {
            if (touch_.get() == touch) {
                setHighlighted(isTouchInside(touch->getLocation()));
            }
        };
        listener_->onTouchEnded = [this](Touch* touch, Event*) {
            if (touch_.get() != touch) {
                return;
            }
            // Tested before endPress, which changes the scale.
            const bool inside = isTouchInside(touch->getLocation());
            endPress();
            send(inside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
        };
        listener_->onTouchCancelled = [this](Touch* touch, Event*) {
            if (touch_.get() == touch) {
                endPress();
                send(ControlEvent::TouchUpOutside);
            }
        };
    }
    Director::getInstance()->getEventDispatcher().addTouchListener(listener_.get(), this);
}

void ControlButton::onExit() {
    if (listener_) {
        Director::getInstance()->getEventDispatcher().removeListener(listener_.get());
    }
    // Leaving the stage during a press restores the scale but sends no event.
    if (isPushed()) {
        endPress();
    }
    Node::onExit();
}

}  // namespace engine
