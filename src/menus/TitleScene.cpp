/*
 * Builds what the title shares with its subclass: logo, maker's name, back key and music. init()
 * sets up the nodes and the key listener once, while onEnter() shows a posted notice and starts
 * the music on every entry. The step to the player selection is triggered by
 * TitleSceneMobile::onEnter(); the base transitionToPlayerSelection() just moves the logo.
 */
#include "menus/TitleScene.h"

#include "menus/TitleNotice.h"
#include "menus/TitleSceneMobile.h"
#include "model/Constants.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "widgets/Widgets.h"

namespace zeltrix {

// The glow is added before the title, so the title draws over it. A picture that fails to load is
// left out and the container is returned without it.
engine::Node* createTitleLogo(engine::Vec2 position) {
    engine::Node* container = engine::Node::create();
    container->setPosition(position);
    container->setScale(Constants::aspectRatioScale());
    if (engine::Sprite* glow = engine::Sprite::create("zeltrix-title-glow.png")) {
        glow->runAction(engine::RepeatForever::create(guiColorChangingAnimation()));
        container->addChild(glow);
    }
    if (engine::Sprite* title = engine::Sprite::create("zeltrix-title.png")) {
        container->addChild(title);
    }
    return container;
}

void playTitleMusic() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(1.0f);
    audio->playBackgroundMusic("music-title-scene.m4a", true);
}

TitleScene* TitleScene::create(bool logoAtCentre) {
    return TitleSceneMobile::create(logoAtCentre);
}

bool TitleScene::init(bool logoAtCentre) {
    if (!Scene::init()) {
        return false;
    }
    setAmbientFrameInterval(kMenuAmbientFrameInterval);
    logoAtCentre_ = logoAtCentre;
    const engine::Vec2 centre = Constants::screenCenter(0.0f, 0.0f);
    const float h = Constants::screenSize().height;
    // The upper place is also where transitionToPlayerSelection() ends its move: 256 in a screen
    // 320 high.
    logoContainer_ = createTitleLogo(logoAtCentre ? centre : engine::Vec2(centre.x, 0.8f * h));
    addChild(logoContainer_, -10);

    makerTitle_ = engine::Sprite::create("brondel-title.png");
    if (makerTitle_) {
        makerTitle_->setPosition(centre.x, 0.1f * h);
        addChild(makerTitle_);
    }

    engine::KeyboardListener* keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { keyReleased(key, event); };
    engine::Director::getInstance()->getEventDispatcher().addKeyboardListener(keys, this);
    return true;
}

void TitleScene::onEnter() {
    Scene::onEnter();
    TitleNotice::showOn(*this);
    playTitleMusic();
}

// A key event that was already cancelled is ignored, so a press used up elsewhere does not also
// end the game.
void TitleScene::keyReleased(engine::KeyCode key, engine::Event* event) {
    if (event->isCancelled() || (key != engine::KeyCode::Escape && key != engine::KeyCode::Back)) {
        return;
    }
    quitGame();
}

void TitleScene::quitGame() {
    engine::AudioEngine::getInstance()->playEffect("round_pop_click1.wav");
    engine::Director::getInstance()->end();
}

void TitleScene::startTransitionToPlayerSelection(float) {
    transitionToPlayerSelection();
}

void TitleScene::transitionToPlayerSelection() {
    // A logo that started at the top has nowhere to move; transitionToPlayerSelectionFinished() is
    // not called then either.
    if (!logoAtCentre_) {
        return;
    }
    const engine::Vec2 top(Constants::screenCenter(0.0f, 0.0f).x, 0.8f * Constants::screenSize().height);
    // The eased move takes 0.3 s and the pause another 0.3 s, so the finishing call comes 0.6 s
    // after the start.
    logoContainer_->runAction(engine::Sequence::create(
        engine::EaseInOut::create(engine::MoveTo::create(0.3f, top), 2.0f), engine::DelayTime::create(0.3f),
        engine::CallFunc::create([this] { transitionToPlayerSelectionFinished(); })));
}

}  // namespace zeltrix
