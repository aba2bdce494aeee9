/*
 * Asks the player which kind of ads to show and then moves on to the title. The scene opens with
 * the logo alone; 0.7 s after onEnter, moveZeltrixLogo slides it up and creates the text, the
 * scroll view and the buttons, so these are null until then. Keys and pad buttons are mapped to a
 * TextScroll step and go through scrollText. Either ad button ends in consent, which passes the
 * answer on, starts the fade-out and stores a flag; the title replaces the scene 0.4 s later.
 */
#include "menus/DataPrivacyScene.h"

#include <algorithm>

#include "menus/StoredSettings.h"
#include "menus/TitleScene.h"
#include "model/Constants.h"
#include "platform/VungleX.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/UserDefault.h"
#include "widgets/Widgets.h"

namespace zeltrix {

const char* const DataPrivacyScene::kPrivacyText =
    "Zeltrix is a small game financed by ads. In order to provide relevant\n"
    "and engaging ads, we would like transmit information about your\n"
    "device to our advertisement partner Vungle.\n"
    "\n"
    "We do not collect any personal data such as your name, your address,\n"
    "email, phone number or any other information that  could be used to\n"
    "identify you as a person.  We believe in maintaining your privacy and\n"
    "your right to remain anonymous.\n"
    "\n"
    "Would you like to see personalized or random ads?\n"
    "\n"
    "\n"
    " ";

std::string DataPrivacyScene::privacyPageUrl() {
    return std::string("https://") + ZELTRIX_PRIVACY_HOST + "/privacy/zeltrix/";
}

DataPrivacyScene* DataPrivacyScene::create() {
    auto* scene = new DataPrivacyScene;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool DataPrivacyScene::init() {
    if (!Scene::init()) {
        return false;
    }
    logoContainer_ = createTitleLogo(Constants::screenCenter(0.0f, 0.0f));
    addChild(logoContainer_, -10);
    // The group may be null, and each later use checks for that; the buttons then still work by
    // touch.
    focus_ = guiFocusGroup();
    if (focus_) {
        addChild(focus_, 10);
    }
    // Registered before the text exists; scrollText ignores steps that come too early.
    listenForScrollKeysAndButtons();
    return true;
}

void DataPrivacyScene::listenForScrollKeysAndButtons() {
    engine::EventDispatcher& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::KeyboardListener* keys = engine::KeyboardListener::create();
    // Keys without a scroll meaning map to None, so each press can be passed on unchecked.
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) { scrollText(scrollForKey(key)); };
    dispatcher.addKeyboardListener(keys, this);
    engine::GamepadListener* pads = engine::GamepadListener::create();
    pads->onButtonPressed = [this](int, engine::GamepadButton button, engine::Event*) {
        scrollText(scrollForPadButton(button));
    };
    dispatcher.addGamepadListener(pads, this);
}

void DataPrivacyScene::onEnter() {
    Scene::onEnter();
    playTitleMusic();
    scheduleOnce([this](float dt) { moveZeltrixLogo(dt); }, 0.7f, "moveZeltrixLogo");
}

void DataPrivacyScene::moveZeltrixLogo(float) {
    const engine::Size screen = Constants::screenSize();
    const engine::Vec2 centre = Constants::screenCenter(0.0f, 0.0f);
    // Multiplies in double and rounds to float once, at the end.
    const auto scaled = [](double factor, float length) {
        return static_cast<float>(factor * static_cast<double>(length));
    };

    logoContainer_->runAction(engine::Sequence::create(
        engine::EaseInOut::create(engine::MoveTo::create(0.3f, {centre.x, scaled(0.8, screen.height)}), 2.0f),
        engine::DelayTime::create(0.3f)));

    textLabel_ = engine::LabelTTF::create(kPrivacyText, "Arial Rounded MT Bold", 12.0f, engine::Size(),
                                          engine::TextAlignment::Center, engine::VerticalTextAlignment::Top);
    textLabel_->setColor(engine::Color3B::white());
    // With the anchor in the lower left corner the label fills the container from its origin, so
    // the offset below follows from the heights alone. A text 200 high in a view 144 high gets 144
    // - 200 = -56, which shifts it down until its top meets the top of the view.
    textLabel_->setAnchorPoint({0.0f, 0.0f});
    // Text and buttons start at opacity 0 and fade in over 0.3 s, as long as the logo takes to
    // move.
    textLabel_->setOpacity(0);
    textLabel_->runAction(engine::FadeTo::create(0.3f, 255));

    const engine::Size text = textLabel_->getContentSize();
    // The view is exactly as wide as the text, so vertical scrolling is enough to reach all of it.
    scrollView_ = engine::ScrollView::create({text.width, scaled(0.45, screen.height)});
    scrollView_->setDirection(engine::ScrollView::Direction::Vertical);
    scrollView_->setPosition((screen.width - text.width) * 0.5f, scaled(0.185, screen.height));
    scrollView_->setContentSize(text);
    scrollView_->getContainer()->addChild(textLabel_);
    // The top of the text shows first.
    scrollView_->setContentOffset({0.0f, scrollView_->getViewSize().height - text.height}, false);
    addChild(scrollView_);

    const float y = 0.08f * screen.height;
    struct ButtonLayout {
        // A reference to the scene's own field, so the loop below stores each new button where the
        // other methods look for it.
        engine::RefPtr<engine::ControlButton>& member;
        const char* picture;
        float x;
        void (DataPrivacyScene::*handler)(engine::Ref*);
    };
    // In a scene 480 wide the outer buttons stand at x = 96 and x = 384.
    const ButtonLayout buttons[] = {
        {personalizedAds_, "personalized_ads.png", scaled(0.2, screen.width),
         &DataPrivacyScene::personalizedAdsButtonTouched},
        {moreInfo_, "more-info.png", centre.x, &DataPrivacyScene::moreInfoButtonTouched},
        {randomAds_, "random_ads.png", scaled(0.8, screen.width), &DataPrivacyScene::randomAdsButtonTouched},
    };
    for (const ButtonLayout& layout : buttons) {
        layout.member = guiButtonWithSprite(layout.picture);
        // A button that cannot be made is skipped and its field stays null; the others are still
        // laid out.
        if (!layout.member) {
            continue;
        }
        layout.member->setPosition(layout.x, y);
        layout.member->setOpacity(0);
        layout.member->runAction(engine::FadeTo::create(0.3f, 255));
        layout.member->addTarget(this, layout.handler, engine::ControlEvent::TouchUpInside);
        addChild(layout.member);
        if (focus_) {
            // Activating an item calls the same handler as a touch, with a null sender; the
            // handlers ignore that argument.
            focus_->addItem({.node = layout.member.get(),
                             .activate = [this, handler = layout.handler] { (this->*handler)(nullptr); }});
        }
    }
    // Random ads send nothing about the device: the safe answer.
    if (focus_) {
        focus_->focus(randomAds_.get());
    }
}

DataPrivacyScene::TextScroll DataPrivacyScene::scrollForKey(engine::KeyCode key) {
    switch (key) {
        case engine::KeyCode::Up:
            return TextScroll::LineUp;
        case engine::KeyCode::Down:
            return TextScroll::LineDown;
        case engine::KeyCode::PageUp:
            return TextScroll::PageUp;
        case engine::KeyCode::PageDown:
            return TextScroll::PageDown;
        default:
            return TextScroll::None;
    }
}

DataPrivacyScene::TextScroll DataPrivacyScene::scrollForPadButton(engine::GamepadButton button) {
    switch (button) {
        case engine::GamepadButton::DpadUp:
            return TextScroll::LineUp;
        case engine::GamepadButton::DpadDown:
            return TextScroll::LineDown;
        case engine::GamepadButton::LeftShoulder:
            return TextScroll::PageUp;
        case engine::GamepadButton::RightShoulder:
            return TextScroll::PageDown;
        default:
            return TextScroll::None;
    }
}

void DataPrivacyScene::scrollText(TextScroll scroll) {
    if (!scrollView_) {
        return;
    }
    // About one line of the 12-point text.
    constexpr float kLine = 15.0f;
    // A page is the view height less one line, so one line stays in sight for orientation: a view
    // 144 high moves by 129. The max keeps the step at one line or more; for a view 20 high, 20 -
    // 15 would give just 5.
    const float page = std::max(kLine, scrollView_->getViewSize().height - kLine);
    switch (scroll) {
        case TextScroll::LineUp:
            // Steps are signed: negative moves towards the start of the text, positive towards its
            // end.
            scrollView_->scrollTowardsEnd(-kLine);
            break;
        case TextScroll::LineDown:
            scrollView_->scrollTowardsEnd(kLine);
            break;
        case TextScroll::PageUp:
            scrollView_->scrollTowardsEnd(-page);
            break;
        case TextScroll::PageDown:
            scrollView_->scrollTowardsEnd(page);
            break;
        case TextScroll::None:
            break;
    }
}

void DataPrivacyScene::personalizedAdsButtonTouched(engine::Ref*) {
    consent(true);
}

void DataPrivacyScene::randomAdsButtonTouched(engine::Ref*) {
    consent(false);
}

void DataPrivacyScene::consent(bool personalised) {
    // The buttons take presses while they fade out; the answer is given once.
    if (answered_) {
        return;
    }
    // Set before the answer is passed on, so a second press on either ad button returns above
    // during the 0.4 s until the title comes in.
    answered_ = true;
    engine::AudioEngine::getInstance()->playEffect("round_pop_click1.wav");
    VungleX::sharedVungleX()->updateVungleConsentStatus(personalised);
    animateOutContentAndTransitionToMainManu();
    markAnswered();
}

void DataPrivacyScene::moreInfoButtonTouched(engine::Ref*) {
    engine::AudioEngine::getInstance()->playEffect("round_pop_click1.wav");
    // Without a backend no page is opened, though the click still sounds.
    if (engine::Backend* backend = engine::Director::getInstance()->getBackend()) {
        backend->openUrl(privacyPageUrl());
    }
    markAnswered();
}

void DataPrivacyScene::animateOutContentAndTransitionToMainManu() {
    // The casts give the list one element type, since label and buttons are of different classes.
    for (engine::Node* node :
         {static_cast<engine::Node*>(moreInfo_.get()), static_cast<engine::Node*>(personalizedAds_.get()),
          static_cast<engine::Node*>(randomAds_.get()), static_cast<engine::Node*>(textLabel_.get())}) {
        // A button whose picture failed to load is null here.
        if (node != nullptr) {
            node->runAction(engine::FadeOut::create(0.3f));
        }
    }
    // Waits 0.1 s longer than the 0.3 s fades, so they are finished when the scene is replaced.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.4f),
                                       engine::CallFunc::create([this] { transitionToMainMenu(); })));
}

void DataPrivacyScene::transitionToMainMenu() {
    if (TitleScene* title = TitleScene::create(false)) {
        engine::Director::getInstance()->replaceScene(title);
    }
}

void DataPrivacyScene::markAnswered() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(settings::kDataPrivacyScreenShown, true);
    // Saves the flag now, so that it does not depend on a later flush.
    store->flush();
}

}  // namespace zeltrix
