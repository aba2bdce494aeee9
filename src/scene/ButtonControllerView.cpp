#include "scene/ButtonControllerView.h"

#include "platform/engine/LabelTTF.h"

namespace zeltrix {

namespace {
constexpr const char* kSheet = "curve-two-player-controls.png";
}  // namespace

engine::Rect ButtonControllerView::calculateTextureRect(bool isLeft) const {
    const int cell = (isLeft ? 1 : 0) + (isReverse() ? 2 : 0);
    return engine::Rect(78.0f * static_cast<float>(cell), 1.0f, kButtonSize, kButtonSize);
}

engine::Scale9Sprite* ButtonControllerView::createBackgroundSprite(bool isLeft) const {
    // Insets over the whole cell: no fixed borders.
    return engine::Scale9Sprite::create(kSheet, calculateTextureRect(isLeft),
                                        engine::Rect(0.0f, 0.0f, kButtonSize, kButtonSize));
}

engine::ControlButton* ButtonControllerView::createControlButton(bool isLeft) {
    engine::Scale9Sprite* background = createBackgroundSprite(isLeft);
    if (!background)
        return nullptr;
    engine::ControlButton* button = engine::ControlButton::create(background);
    if (!button)
        return nullptr;
    button->setAnchorPoint(isLeft ? engine::Vec2(0.0f, 1.0f) : engine::Vec2(0.0f, 0.0f));
    button->addTarget(this, &ButtonControllerView::receivedButtonTouched,
                      engine::ControlEvent::TouchDown | engine::ControlEvent::TouchUpInside |
                          engine::ControlEvent::TouchUpOutside);
    button->setPreferredSize(engine::Size(kButtonSize, kButtonSize));
    button->setZoomOnTouchDown(false);
    button->setOpacity(kIdleOpacity);
    return button;
}

bool ButtonControllerView::initButtons() {
    if (!ControllerView::init())
        return false;
    leftButton_ = createControlButton(true);
    rightButton_ = createControlButton(false);
    listenToKeysAndGamepads();
    return true;
}

void ButtonControllerView::addKeyLabels(float labelRotation) {
    for (bool isLeft : {true, false}) {
        engine::ControlButton* button = (isLeft ? leftButton_ : rightButton_).get();
        if (!button)
            continue;
        if (engine::LabelTTF* label = createKeyLabel(isLeft)) {
            label->setPosition(kButtonSize / 2.0f, kButtonSize / 2.0f);
            label->setRotation(labelRotation);
            button->addChild(label, 1);
        }
    }
}

void ButtonControllerView::receivedButtonTouched(engine::Ref* sender, engine::ControlEvent event) {
    auto* button = dynamic_cast<engine::ControlButton*>(sender);
    if (!button || (button != leftButton_.get() && button != rightButton_.get()))
        return;
    const bool isLeft = button == leftButton_.get();
    if (event == engine::ControlEvent::TouchDown) {
        button->setOpacity(kHeldOpacity);
        onButtonDown(isLeft);
    } else {
        button->setOpacity(kIdleOpacity);
        onButtonUp(isLeft);
    }
}

void ButtonControllerView::lightButton(bool isLeft, bool lit) {
    if (engine::ControlButton* button = (isLeft ? leftButton_ : rightButton_).get()) {
        button->setOpacity(lit ? kHeldOpacity : kIdleOpacity);
    }
}

void ButtonControllerView::updateGraphics() {
    if (!leftButton_ || !rightButton_)
        return;
    const engine::Color3B color = leftButton_->getColor();
    const std::uint8_t leftOpacity = leftButton_->getOpacity();
    const std::uint8_t rightOpacity = rightButton_->getOpacity();
    for (bool isLeft : {true, false}) {
        engine::ControlButton* button = (isLeft ? leftButton_ : rightButton_).get();
        for (engine::ControlState state : {engine::ControlState::Normal, engine::ControlState::Highlighted}) {
            if (engine::Scale9Sprite* background = createBackgroundSprite(isLeft)) {
                button->setBackgroundSpriteForState(background, state);
            }
        }
        button->setColor(color);
    }
    leftButton_->setOpacity(leftOpacity);
    rightButton_->setOpacity(rightOpacity);
}

void ButtonControllerView::setColor(engine::Color3B color) {
    tint(color, leftButton_.get(), rightButton_.get());
}

}  // namespace zeltrix
