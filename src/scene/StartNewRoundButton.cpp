/*
 * Assembles the round button from a glow, a picture and a text, and runs its countdown as one
 * action sequence on the node. startCountDown sets countDownRunning_ and queues the numbers, and
 * the last action calls countDownFinished, which clears the flag and tells the delegate. The
 * colour cycle runs on the glow instead, so stopping it leaves a countdown going. Each piece may
 * be null when its creation fails, and the setters check for that.
 */
#include "scene/StartNewRoundButton.h"

#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/AudioEngine.h"
#include "widgets/Widgets.h"

namespace zeltrix {

namespace {
constexpr float kRestFontSize = 15.0f;
constexpr float kCountdownFontSize = 40.0f;
constexpr std::uint8_t kEnabledAbove = 250;
}  // namespace

StartNewRoundButton* StartNewRoundButton::create(StartNewRoundButtonDelegate* delegate) {
    auto* button = new StartNewRoundButton(delegate);
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool StartNewRoundButton::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(false);
    countDownRunning_ = false;

    glow_ = engine::Sprite::create("start-round-glow.png");
    if (glow_) {
        glow_->setTrimmedToVisiblePixels(true);  // a round glow in a square picture
        glow_->runAction(engine::RepeatForever::create(guiColorChangingAnimation()));
        // The order of adding is the drawing order: glow at the back, then the picture, then the
        // text.
        addChild(glow_);
    }
    button_ = guiButtonWithSprite("start-round.png");
    if (button_) {
        addChild(button_);
    }
    label_ = guiCreateLabel("START", kRestFontSize);
    if (label_) {
        label_->setHorizontalAlignment(engine::TextAlignment::Center);
        label_->setColor(engine::Color3B::black());
        addChild(label_);
    }
    return true;
}

void StartNewRoundButton::setOpacity(std::uint8_t opacity) {
    engine::Node::setOpacity(opacity);
    if (button_) {
        // An opacity of 250 still leaves the control disabled; 251 enables it.
        button_->setEnabled(opacity > kEnabledAbove);
    }
    if (glow_) {
        glow_->setOpacity(opacity);
    }
    if (button_) {
        button_->setOpacity(opacity);
    }
    if (label_) {
        label_->setOpacity(opacity);
    }
}

void StartNewRoundButton::setColor(engine::Color3B color) {
    engine::Node::setColor(color);
    if (button_) {
        button_->setColor(color);
    }
    if (glow_) {
        glow_->setColor(color);
    }
}

void StartNewRoundButton::setString(const std::string& text) {
    if (label_) {
        label_->setString(text);
    }
}

void StartNewRoundButton::stopGlowAnimation() {
    if (glow_) {
        glow_->stopAllActions();
    }
}

void StartNewRoundButton::reset() {
    // Touches only the label: it neither stops a countdown nor clears its flag.
    setString("START");
    if (label_) {
        label_->setFontSize(kRestFontSize);
    }
}

void StartNewRoundButton::startCountDown() {
    if (countDownRunning_) {
        return;
    }
    // Set before the sequence starts and held until countDownFinished, so a second call cannot
    // queue a second set of numbers.
    countDownRunning_ = true;
    // The action keeps only the pointer and reads it when it runs, up to two seconds later, so the
    // text must be a literal or live as long.
    auto show = [this](const char* text) {
        return engine::CallFunc::create([this, text] {
            setString(text);
            playCountdownSound();
        });
    };
    // Counted from the start, "3" comes at 0 s, "2" at 1 s, "1" at 2 s, "GO" at 3 s and the
    // delegate's call at 4 s. The larger font is set once, in the first action, and stays until
    // reset.
    runAction(engine::Sequence::create(
        engine::CallFunc::create([this] {
            if (label_) {
                label_->setFontSize(kCountdownFontSize);
            }
            setString("3");
            playCountdownSound();
        }),
        engine::DelayTime::create(1.0f), show("2"), engine::DelayTime::create(1.0f), show("1"),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
            setString("GO");
            playCountdownFinishedSound();
        }),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { countDownFinished(); })));
}

void StartNewRoundButton::countDownFinished() {
    // Cleared before the delegate is told, so the delegate may start another countdown from within
    // its call.
    countDownRunning_ = false;
    if (delegate_) {
        delegate_->startNewRoundButtonCountdownFinished();
    }
}

void StartNewRoundButton::playCountdownSound() {
    engine::AudioEngine::getInstance()->playEffect("countdown.wav");
}

void StartNewRoundButton::playCountdownFinishedSound() {
    engine::AudioEngine::getInstance()->playEffect("countdown-finished.wav");
}

}  // namespace zeltrix
