/*
 * Builds the two touch buttons and keeps their look in step with steering. A subclass calls
 * initButtons() first and then places and adds what it made. Touches arrive in
 * receivedButtonTouched(), which sets the opacity and passes the press to ControllerView's
 * onButtonDown() and onButtonUp(); keys and pads change the opacity through lightButton() instead.
 * Either button may be null when its picture could not be made, so the methods that use them check
 * first.
 */
#include "scene/ButtonControllerView.h"

#include "model/Constants.h"
#include "platform/engine/LabelTTF.h"

namespace zeltrix {

namespace {
constexpr const char* kSheet = "curve-two-player-controls.png";
// Inside the 24-unit side margin and the 39-unit margin above and below the field.
constexpr float kKeyLabelInset = 22.0f;
}  // namespace

engine::Rect ButtonControllerView::calculateTextureRect(bool isLeft) const {
    // The sheet holds right, left, reversed right, reversed left, 78 units apart, which leaves one
    // unit between the 77-unit cells. The left button in reverse mode is cell 1 + 2 = 3, at x =
    // 234.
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
    if (!background) {
        return nullptr;
    }
    engine::ControlButton* button = engine::ControlButton::create(background);
    if (!button) {
        return nullptr;
    }
    // The anchor is the corner that goes onto a screen corner. Position and rotation both refer to
    // it, so a subclass places a button by the screen corner's coordinates alone.
    button->setAnchorPoint(isLeft ? engine::Vec2(0.0f, 1.0f) : engine::Vec2(0.0f, 0.0f));
    // Touch-up outside is needed too: without it a finger that slid off before lifting would leave
    // the button held.
    button->addTarget(this, &ButtonControllerView::receivedButtonTouched,
                      engine::ControlEvent::TouchDown | engine::ControlEvent::TouchUpInside |
                          engine::ControlEvent::TouchUpOutside);
    button->setPreferredSize(engine::Size(kButtonSize, kButtonSize));
    button->setZoomOnTouchDown(false);
    button->setOpacity(kIdleOpacity);
    return button;
}

bool ButtonControllerView::initButtons() {
    if (!ControllerView::init()) {
        return false;
    }
    leftButton_ = createControlButton(true);
    rightButton_ = createControlButton(false);
    listenToKeysAndGamepads();
    // This only creates the labels. Their spots depend on where the subclass puts the buttons, so
    // onEnter() places them later.
    addKeyLabels();
    return true;
}

engine::Vec2 ButtonControllerView::keyLabelSpot(bool isLeft) const {
    const engine::ControlButton* button = (isLeft ? leftButton_ : rightButton_).get();
    if (!button) {
        return convertToWorldSpace({0.0f, 0.0f});
    }
    const engine::Size size = button->getContentSize();
    // Measured in world space, so a controller the scene has turned still gets the corner it
    // really covers. On a 480 x 320 screen a button centred at (38.5, 281.5) has its label at (22,
    // 298).
    const engine::Vec2 centre = button->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    const engine::Size screen = Constants::screenSize();
    const bool right = centre.x > screen.width / 2.0f;
    const bool top = centre.y > screen.height / 2.0f;
    return {right ? screen.width - kKeyLabelInset : kKeyLabelInset,
            top ? screen.height - kKeyLabelInset : kKeyLabelInset};
}

void ButtonControllerView::receivedButtonTouched(engine::Ref* sender, engine::ControlEvent event) {
    auto* button = dynamic_cast<engine::ControlButton*>(sender);
    if (!button || (button != leftButton_.get() && button != rightButton_.get())) {
        return;
    }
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
    if (!leftButton_ || !rightButton_) {
        return;
    }
    // Read before the pictures are swapped and put back afterwards, so a button held during a mode
    // change still looks held. The left button's colour serves for both, as setColor() tints them
    // alike.
    const engine::Color3B color = leftButton_->getColor();
    const std::uint8_t leftOpacity = leftButton_->getOpacity();
    const std::uint8_t rightOpacity = rightButton_->getOpacity();
    for (bool isLeft : {true, false}) {
        engine::ControlButton* button = (isLeft ? leftButton_ : rightButton_).get();
        for (engine::ControlState state : {engine::ControlState::Normal, engine::ControlState::Highlighted}) {
            // Each state gets a sprite of its own, since a node can have only one parent.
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
