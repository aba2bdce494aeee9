/*
 * Asks whether to leave the match and turns the answer into one scene change. create() hands out a
 * scene only once init() has built it. A touch, the focus group, the back key and a gamepad all
 * end in yesButtonTouched() or noButtonTouched(), so the click and the guard against double
 * answers live in those two methods alone. Either one does nothing while a scene change is already
 * pending, so the first answer of a frame decides.
 */
#include "scene/BackToMainMenuScene.h"

#include "model/Constants.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/LabelTTF.h"
#include "widgets/Widgets.h"

namespace zeltrix {

namespace {
constexpr const char* kClick = "round_pop_click1.wav";
}

BackToMainMenuScene* BackToMainMenuScene::create() {
    auto* scene = new BackToMainMenuScene;
    // Until autorelease() nobody else owns the scene, so a failed init has to delete it here.
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool BackToMainMenuScene::init() {
    if (!engine::Scene::init()) {
        return false;
    }
    const engine::Vec2 centre = Constants::screenCenter(0.0f, 0.0f);
    const engine::Size screen = Constants::screenSize();

    if (auto* question = engine::LabelTTF::create(
            "Do you really want\nto cancel this match?", "Arial Rounded Bold.ttf", 20.0f, engine::Size(),
            engine::TextAlignment::Center, engine::VerticalTextAlignment::Top)) {
        question->setPosition(centre);
        addChild(question);
    }

    // The buttons stand a fifth of the screen width to either side of the centre and a fifth of
    // its height below. On a 480 x 320 screen dx is 96, so they are 192 apart and 64 under the
    // question's middle.
    const float dx = 0.2f * screen.width;
    const float y = centre.y - 0.2f * screen.height;
    yesButton_ = guiButtonWithSprite("yes.png");
    if (yesButton_) {
        yesButton_->setPosition(centre.x - dx, y);
        yesButton_->addTarget(this, &BackToMainMenuScene::yesButtonTouched,
                              engine::ControlEvent::TouchUpInside);
        addChild(yesButton_);
    }
    noButton_ = guiButtonWithSprite("no.png");
    if (noButton_) {
        noButton_->setPosition(centre.x + dx, y);
        noButton_->addTarget(this, &BackToMainMenuScene::noButtonTouched,
                             engine::ControlEvent::TouchUpInside);
        addChild(noButton_);
    }

    focus_ = guiFocusGroup();
    if (focus_) {
        for (engine::ControlButton* button : {yesButton_.get(), noButton_.get()}) {
            if (!button) {
                continue;
            }
            // Worked out now and captured by value: the loop variable is gone by the time activate
            // runs. The handlers ignore their sender, so nullptr will do.
            const bool yes = button == yesButton_.get();
            focus_->addItem({.node = button, .activate = [this, yes] {
                                 yes ? yesButtonTouched(nullptr) : noButtonTouched(nullptr);
                             }});
        }
        // With the focus here, an Enter pressed straight away keeps the match.
        focus_->focus(noButton_.get());
        addChild(focus_, 10);
    }

    engine::EventDispatcher& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        if (!event->isCancelled() && (key == engine::KeyCode::Escape || key == engine::KeyCode::Back)) {
            noButtonTouched(nullptr);
        }
    };
    dispatcher.addKeyboardListener(keys, this);
    auto* pads = engine::GamepadListener::create();
    pads->onButtonReleased = [this](int, engine::GamepadButton button, engine::Event* event) {
        if (!event->isCancelled() &&
            (button == engine::GamepadButton::B || button == engine::GamepadButton::Back)) {
            noButtonTouched(nullptr);
        }
    };
    dispatcher.addGamepadListener(pads, this);
    return true;
}

void BackToMainMenuScene::yesButtonTouched(engine::Ref*) {
    // One answer only: a second one in the same frame would leave the match too.
    if (engine::Director::getInstance()->hasPendingSceneChange()) {
        return;
    }
    engine::AudioEngine::getInstance()->playEffect(kClick);
    engine::Director::getInstance()->popToRootScene();
}

void BackToMainMenuScene::noButtonTouched(engine::Ref*) {
    // A second pop in the same frame would take the match off the stack along with the dialog. The
    // check comes before the click, so a refused answer is also silent.
    if (engine::Director::getInstance()->hasPendingSceneChange()) {
        return;
    }
    engine::AudioEngine::getInstance()->playEffect(kClick);
    engine::Director::getInstance()->popScene();
}

}  // namespace zeltrix
