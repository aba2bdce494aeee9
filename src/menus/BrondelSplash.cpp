/*
 * Runs a timed logo sequence and then chooses the next scene from a stored flag. Three one-shot
 * timers set in init drive it, all counted from the same moment, so their delays are absolute and
 * not added together. Each animation starts from the opacity, scale and rotation the previous
 * stage left behind.
 */
#include "menus/BrondelSplash.h"

#include "menus/DataPrivacyScene.h"
#include "menus/StoredSettings.h"
#include "menus/TitleScene.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/Director.h"
#include "platform/engine/UserDefault.h"

namespace zeltrix {

// If the layer cannot be created, the scene is still returned, but empty.
engine::Scene* BrondelSplash::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (BrondelSplash* splash = create()) {
        scene->addChild(splash);
    }
    return scene;
}

BrondelSplash* BrondelSplash::create() {
    auto* splash = new BrondelSplash;
    if (!splash->init()) {
        delete splash;
        return nullptr;
    }
    splash->autorelease();
    return splash;
}

bool BrondelSplash::init() {
    if (!Layer::init()) {
        return false;
    }
    logo_ = engine::Sprite::create("brondel.png");
    ring_ = engine::Sprite::create("brondel-ring.png");
    // Failing here, before any timer is set, lets create delete the half-built layer and return
    // nullptr.
    if (!logo_ || !ring_) {
        return false;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    logo_->setPosition(win.width / 2.0f, win.height / 2.0f);
    logo_->setOpacity(0);
    addChild(logo_);
    ring_->setPosition(win.width / 2.0f, win.height / 2.0f + 27.0f);
    ring_->setOpacity(0);
    // Start pose for the fade-in: turning by 90 from -90 brings the ring upright at 0, while its
    // scale grows from 0.5 to 1.
    ring_->setRotation(-90.0f);
    ring_->setScale(0.5f);
    ring_->setAnchorPoint({0.5f, 0.5571429f});
    addChild(ring_);

    scheduleOnce([this](float dt) { fadeInAnimation(dt); }, 1.0f, "fadeInAnimation");
    scheduleOnce([this](float dt) { fadeOutAnimation(dt); }, 2.5f, "fadeOutAnimation");
    scheduleOnce([this](float dt) { transit(dt); }, 4.0f, "transit");
    return true;
}

// The ring starts 0.1 s after the logo and ends 0.4 s after this call, at 1.4 s, well before the
// fade-out at 2.5 s.
void BrondelSplash::fadeInAnimation(float) {
    logo_->runAction(engine::EaseOut::create(engine::FadeIn::create(0.3f), 3.0f));
    ring_->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1f),
        engine::Spawn::create(engine::EaseOut::create(engine::FadeIn::create(0.3f), 3.0f),
                              engine::EaseOut::create(engine::RotateBy::create(0.3f, 90.0f), 3.0f),
                              engine::EaseOut::create(engine::ScaleTo::create(0.3f, 1.0f), 3.0f))));
}

// The ring keeps turning the same way, from 0 to 90, and grows to 1.5 while it fades. This ends at
// 3 s, leaving a second of empty screen before transit.
void BrondelSplash::fadeOutAnimation(float) {
    logo_->runAction(engine::EaseIn::create(engine::FadeOut::create(0.5f), 3.0f));
    ring_->runAction(
        engine::Spawn::create(engine::EaseIn::create(engine::FadeOut::create(0.5f), 3.0f),
                              engine::EaseIn::create(engine::ScaleTo::create(0.5f, 1.5f), 3.0f),
                              engine::EaseIn::create(engine::RotateBy::create(0.5f, 90.0f), 3.0f)));
}

void BrondelSplash::transit(float) {
    const bool answered = engine::UserDefault::getInstance()->getBoolForKey(
        settings::kDataPrivacyScreenShown, settings::kDefaultDataPrivacyScreenShown);
    // The casts give both branches the common type that the conditional operator needs.
    engine::Scene* next = answered ? static_cast<engine::Scene*>(TitleScene::create(true))
                                   : static_cast<engine::Scene*>(DataPrivacyScene::create());
    // If the next scene could not be created, the splash scene stays in place.
    if (next != nullptr) {
        engine::Director::getInstance()->replaceScene(next);
    }
}

}  // namespace zeltrix
