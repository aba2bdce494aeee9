/*
 * Draws a quarter disc from two sprites and does its own hit testing, as the halves are not
 * rectangles. touchBegan() picks the half and remembers the touch, and touchEnded() compares
 * against that memory to choose the half to release. Both go through onButtonDown() and
 * onButtonUp(), which let ControllerView steer and then set the sprite's opacity; keys and pads
 * reach the same two methods from the base class.
 */
#include "scene/Controller4PView.h"

#include "model/Constants.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/LabelTTF.h"

namespace zeltrix {

namespace {
constexpr const char* kSheet = "curve-controls.png";
}  // namespace

Controller4PView* Controller4PView::create(boost::shared_ptr<PlayerModel> player) {
    auto* view = new Controller4PView(std::move(player));
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool Controller4PView::init() {
    if (!ControllerView::init()) {
        return false;
    }
    // The origin anchor makes the layer turn about its screen corner. The content size gives the
    // box that touchBegan() tests against.
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    setContentSize(engine::Size(kRadius, kRadius));

    leftSprite_ = engine::Sprite::create(kSheet, calculateTextureRect(true));
    rightSprite_ = engine::Sprite::create(kSheet, calculateTextureRect(false));
    for (engine::Sprite* sprite : {leftSprite_.get(), rightSprite_.get()}) {
        if (!sprite) {
            continue;
        }
        sprite->setOpacity(kIdleOpacity);
        sprite->setTrimmedToVisiblePixels(true);  // each half fills an eighth of a disc
        // Both sprites cover the same square; each cell's picture fills its own half of it.
        sprite->setPosition(kRadius / 2.0f, kRadius / 2.0f);
        addChild(sprite);
    }

    addKeyLabels();

    auto* listener = engine::TouchListener::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return touchBegan(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { touchEnded(touch); };
    // A cancelled touch gets no end event, so it has to release its button here.
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) { touchEnded(touch); };
    engine::Director::getInstance()->getEventDispatcher().addTouchListener(listener, this);
    listenToKeysAndGamepads();
    return true;
}

engine::Vec2 Controller4PView::keyLabelSpot(bool isLeft) const {
    // Two spots in the margin above or below the field: one near the screen corner, one
    // farther along the edge. Which half of the disc each lies in depends on the rotation.
    const engine::Vec2 corner = convertToWorldSpace({0.0f, 0.0f});
    const engine::Size screen = Constants::screenSize();
    // The signs point from the corner into the screen. For the corner (480, 320) of a 480 x 320
    // screen both are -1, giving the near spot (460, 293) and the far spot (420, 301).
    const float sx = corner.x > screen.width / 2.0f ? -1.0f : 1.0f;
    const float sy = corner.y > screen.height / 2.0f ? -1.0f : 1.0f;
    const engine::Vec2 nearSpot = corner + engine::Vec2(sx * 20.0f, sy * 27.0f);
    const engine::Vec2 farSpot = corner + engine::Vec2(sx * 60.0f, sy * 19.0f);
    const engine::Vec2 local = convertToNodeSpace(nearSpot);
    // The same diagonal test as in touchBegan(). Unrotated, the near spot is (20, 27) and belongs
    // to the left button; a quarter turn gives it to the right one.
    const bool nearIsLeft = local.y > local.x;
    return nearIsLeft == isLeft ? nearSpot : farSpot;
}

engine::Rect Controller4PView::calculateTextureRect(bool isLeft) const {
    // Here the left cell comes first, unlike in the two-player sheet. The right button in reverse
    // mode is cell 1 + 2 = 3, at x = 312.
    const int cell = (isLeft ? 0 : 1) + (isReverse() ? 2 : 0);
    return engine::Rect(104.0f * static_cast<float>(cell), 0.0f, kRadius, kRadius);
}

bool Controller4PView::touchBegan(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    // The bounding box is in the parent's space, so the touch is converted to that space before
    // the test.
    const engine::Vec2 inParent = getParent() ? getParent()->convertToNodeSpace(location) : location;
    if (!getBoundingBox().containsPoint(inParent)) {
        return false;
    }
    const engine::Vec2 p = convertTouchToNodeSpaceAR(touch);
    if (p.length() > kRadius) {
        return true;
    }
    // A touch at (30, 50) is left and one at (50, 30) is right; a touch exactly on the diagonal
    // counts as right.
    const bool isLeft = p.y > p.x;
    (isLeft ? leftTouch_ : rightTouch_) = touch;
    onButtonDown(isLeft);
    return true;
}

void Controller4PView::touchEnded(engine::Touch* touch) {
    onButtonUp(touch == leftTouch_.get());
}

void Controller4PView::onButtonDown(bool isLeft) {
    ControllerView::onButtonDown(isLeft);
    lightButton(isLeft, true);
}

void Controller4PView::onButtonUp(bool isLeft) {
    ControllerView::onButtonUp(isLeft);
    lightButton(isLeft, false);
    (isLeft ? leftTouch_ : rightTouch_).reset();
}

void Controller4PView::lightButton(bool isLeft, bool lit) {
    if (engine::Sprite* sprite = (isLeft ? leftSprite_ : rightSprite_).get()) {
        sprite->setOpacity(lit ? kHeldOpacity : kIdleOpacity);
    }
}

void Controller4PView::updateGraphics() {
    if (leftSprite_) {
        // Only the cell changes and the sprite stays, so colour and opacity need no restoring,
        // unlike in ButtonControllerView.
        leftSprite_->setTextureRect(calculateTextureRect(true));
    }
    if (rightSprite_) {
        rightSprite_->setTextureRect(calculateTextureRect(false));
    }
}

void Controller4PView::setColor(engine::Color3B color) {
    tint(color, leftSprite_.get(), rightSprite_.get());
}

}  // namespace zeltrix
