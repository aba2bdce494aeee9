/*
 * Holds the master volume and the mute flag, and answers the M, plus and minus keys with a short
 * notice on screen. init loads both values and applies them silently. From then on handleKey
 * changes them and calls apply for the audio engine, store for the settings and show for the
 * notice. Mute is kept apart from the volume, so M can bring back the former level.
 */
#include "menus/SoundControls.h"

#include <algorithm>

#include "model/Constants.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/UserDefault.h"
#include "widgets/Widgets.h"

namespace zeltrix {

namespace {
constexpr float kPadding = 6.0f;
constexpr std::uint8_t kBackingOpacity = 170;
}  // namespace

SoundControls* SoundControls::create(bool startMuted) {
    auto* controls = new SoundControls;
    if (!controls->init(startMuted)) {
        delete controls;
        return nullptr;
    }
    controls->autorelease();
    return controls;
}

bool SoundControls::init(bool startMuted) {
    if (!Node::init()) {
        return false;
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // startMuted can only force the mute on; false leaves the stored choice in charge.
    muted_ = startMuted || store->getBoolForKey(kMutedKey, false);
    // Clamping a stored number keeps the quotient in apply between 0 and 1.
    volume_ = std::clamp(store->getIntegerForKey(kVolumeKey, kMaxVolume), 0, kMaxVolume);

    label_ = guiCreateLabel("Sound off", 12.0f);
    backing_ = engine::LayerColor::create({0, 0, 0, 255}, 1.0f, 1.0f);
    if (!label_ || !backing_) {
        return false;
    }
    const engine::Size screen = Constants::screenSize();
    setPosition(screen.width * 0.5f, screen.height - 10.0f);
    // Both parts stay in the tree but invisible until show raises their opacity.
    backing_->setOpacity(0);
    label_->setOpacity(0);
    label_->setColor(engine::Color3B::white());
    addChild(backing_);
    addChild(label_);

    auto* keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        if (!event->isCancelled()) {
            handleKey(key);
        }
    };
    engine::Director::getInstance()->getEventDispatcher().addKeyboardListener(keys, this);
    apply();
    return true;
}

bool SoundControls::handleKey(engine::KeyCode key) {
    switch (key) {
        case engine::KeyCode::M:
            muted_ = !muted_;
            break;
        case engine::KeyCode::Minus:
            // A volume key also ends the mute: from a muted 3, minus goes to an audible 2.
            muted_ = false;
            volume_ = std::max(0, volume_ - 1);
            break;
        case engine::KeyCode::Plus:
            muted_ = false;
            volume_ = std::min(kMaxVolume, volume_ + 1);
            break;
        default:
            // Returns before the calls below, so other keys cause no write and no notice.
            return false;
    }
    apply();
    store();
    show();
    return true;
}

void SoundControls::apply() {
    // Converted to float before dividing, since whole-number division would give 0 for every level
    // below the maximum.
    engine::AudioEngine::getInstance()->setMasterVolume(
        muted_ ? 0.0f : static_cast<float>(volume_) / static_cast<float>(kMaxVolume));
}

void SoundControls::store() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kMutedKey, muted_);
    store->setIntegerForKey(kVolumeKey, volume_);
    store->flush();
}

void SoundControls::show() {
    label_->setString(muted_ ? std::string("Sound off")
                             : "Volume " + std::to_string(volume_) + " / " + std::to_string(kMaxVolume));
    const engine::Size text = label_->getContentSize();
    // The padding is added in full left and right but by half above and below. A text of 60 by 14
    // gets a backing of 72 by 20 at (-36, -10), which centres it on this node.
    backing_->setContentSize({text.width + 2.0f * kPadding, text.height + kPadding});
    backing_->setPosition(-0.5f * text.width - kPadding, -0.5f * (text.height + kPadding));
    for (engine::Node* part :
         {static_cast<engine::Node*>(backing_.get()), static_cast<engine::Node*>(label_.get())}) {
        const std::uint8_t full = part == backing_.get() ? kBackingOpacity : 255;
        // Ends the fade of an earlier key press, which would otherwise go on lowering the opacity
        // under the new notice.
        part->stopAllActions();
        part->setOpacity(full);
        // Each part has its own sequence; they start from different opacities but reach 0
        // together.
        part->runAction(engine::Sequence::create(engine::DelayTime::create(kShownSeconds),
                                                 engine::FadeTo::create(kFadeSeconds, 0)));
    }
}

}  // namespace zeltrix
