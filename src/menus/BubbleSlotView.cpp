/*
 * Builds a seat from parts in two places of the node tree: hint and bubble are children of the
 * slot view, the ring is a sibling in its parent. create makes ring and hint, setUp hangs up the
 * ring once a parent exists, and setPosition and setScale keep the ring in step by hand. The
 * ring's colour doubles as the stored seat colour, which setContent reads for a new bubble.
 */
#include "menus/BubbleSlotView.h"

#include "menus/BubbleView.h"
#include "platform/engine/ActionInterval.h"

namespace zeltrix {

BubbleSlotView* BubbleSlotView::create(engine::Color3B color) {
    auto* slot = new BubbleSlotView;
    if (!slot->init(color)) {
        delete slot;
        return nullptr;
    }
    slot->autorelease();
    return slot;
}

bool BubbleSlotView::init(engine::Color3B color) {
    if (!Node::init()) {
        return false;
    }
    ring_ = engine::Sprite::create("bubble-slot.png");
    if (!ring_) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(ring_->getContentSize());

    hint_ = engine::LabelTTF::create("Add CPU player", "Arial", 8.0f, engine::Size(50.0f, 50.0f),
                                     engine::TextAlignment::Center, engine::VerticalTextAlignment::Center);
    hint_->setAnchorPoint({0.5f, 0.5f});
    hint_->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    hint_->setOpacity(0);
    addChild(hint_);
    setSeatColor(color);
    return true;
}

void BubbleSlotView::setSeatColor(engine::Color3B color) {
    ring_->setColor(color);
    hint_->setColor(color);
    if (content_) {
        content_->setColor(color);
    }
}

void BubbleSlotView::setUp() {
    // Does nothing without a parent to hold the ring, or when the ring already hangs somewhere, so
    // a repeated call adds neither a second ring nor a second rotation.
    if (getParent() == nullptr || ring_->getParent() != nullptr) {
        return;
    }
    getParent()->addChild(ring_, -10);
    ring_->runAction(engine::RepeatForever::create(engine::RotateBy::create(20.0f, 360.0f)));
    ring_->setOpacity(125);
}

void BubbleSlotView::setContent(BubbleView* bubble) {
    // Hold the new bubble first: it may be the one lying here already.
    engine::RefPtr<BubbleView> incoming(bubble);
    if (content_) {
        content_->removeFromParent(false);
        content_ = nullptr;
    }
    content_ = incoming;
    if (!content_) {
        return;
    }
    // The bubble may still hang in another parent and has to leave it before it is added here.
    if (content_->getParent() != nullptr) {
        content_->removeFromParent(false);
    }
    addChild(content_, -9);
    content_->setColor(ring_->getColor());
    content_->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    hint_->stopAllActions();
    hint_->setOpacity(0);
}

void BubbleSlotView::showHint(const std::string& text) {
    hint_->setString(text);
    // Stops a running fade first, so an earlier hideHint cannot pull the opacity down while this
    // one raises it.
    hint_->stopAllActions();
    hint_->runAction(engine::FadeTo::create(0.3f, 255));
}

void BubbleSlotView::hideHint() {
    hint_->stopAllActions();
    hint_->runAction(engine::FadeTo::create(0.3f, 0));
}

void BubbleSlotView::setPosition(engine::Vec2 position) {
    Node::setPosition(position);
    ring_->setPosition(position);
}

void BubbleSlotView::setScale(float scale) {
    if (content_) {
        content_->setScale(scale);
    }
    ring_->setScale(scale);
}

}  // namespace zeltrix
