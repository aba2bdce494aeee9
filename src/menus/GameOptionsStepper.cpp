/*
 * Shows a whole number and moves it by one for each press, up to bounds fixed at creation. Both
 * handlers follow the same path: click sound, new value, then updateLabel, which is the one place
 * that writes the text.
 */
#include "menus/GameOptionsStepper.h"

#include <string>

#include "platform/engine/AudioEngine.h"
#include "widgets/Widgets.h"

namespace zeltrix {

GameOptionsStepper* GameOptionsStepper::create(int value, int minimum, int maximum) {
    auto* stepper = new GameOptionsStepper;
    if (!stepper->init(value, minimum, maximum)) {
        delete stepper;
        return nullptr;
    }
    stepper->autorelease();
    return stepper;
}

bool GameOptionsStepper::init(int value, int minimum, int maximum) {
    if (!Node::init()) {
        return false;
    }
    minimum_ = minimum;
    value_ = value;
    maximum_ = maximum;
    label_ = guiCreateLabel("", 15.0f);
    // The label is required, because updateLabel uses it without a test.
    if (!label_) {
        return false;
    }
    label_->setColor(engine::Color3B::white());
    label_->setPosition(0.0f, 0.0f);
    addChild(label_);
    updateLabel();
    // Without "arrows.png" (named on stderr) the buttons are left out and the value stays.
    minus_ = guiButtonWithVerticalQuadraticSpriteSheet("arrows.png", 0);
    if (minus_) {
        minus_->setPosition(-40.0f, 0.0f);
        minus_->addTarget(this, &GameOptionsStepper::minusButtonTouched, engine::ControlEvent::TouchUpInside);
        addChild(minus_);
    }
    // The same sheet serves both buttons: picture 0 is minus, picture 1 is plus.
    plus_ = guiButtonWithVerticalQuadraticSpriteSheet("arrows.png", 1);
    if (plus_) {
        plus_->setPosition(40.0f, 0.0f);
        plus_->addTarget(this, &GameOptionsStepper::plusButtonTouched, engine::ControlEvent::TouchUpInside);
        addChild(plus_);
    }
    return true;
}

void GameOptionsStepper::minusButtonTouched(engine::Ref*) {
    engine::AudioEngine::getInstance()->playEffect("round_pop_click1.wav");
    // With a minimum of 1, 5 becomes 4, 1 stays 1 and -3 jumps up to 1. The subtraction happens
    // only above the minimum, so it cannot overflow.
    value_ = minimum_ < value_ ? value_ - 1 : minimum_;
    updateLabel();
}

void GameOptionsStepper::plusButtonTouched(engine::Ref*) {
    engine::AudioEngine::getInstance()->playEffect("round_pop_click1.wav");
    // With a maximum of 99, 98 becomes 99 and 99 stays. The click sounds even when the value does
    // not move.
    value_ = value_ < maximum_ ? value_ + 1 : maximum_;
    updateLabel();
}

void GameOptionsStepper::updateLabel() {
    label_->setString(std::to_string(value_));
}

}  // namespace zeltrix
