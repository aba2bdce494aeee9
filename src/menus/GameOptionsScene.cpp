#include "menus/GameOptionsScene.h"

#include "menus/AccessibilityChoices.h"
#include "menus/GameOptionsFocus.h"
#include "menus/StoredSettings.h"
#include "menus/TitleSceneMobile.h"
#include "model/Constants.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/UserDefault.h"
#include "widgets/Widgets.h"

namespace zeltrix {

GameOptionsScene* GameOptionsScene::create(CurveGamePlayerType type0, CurveGamePlayerType type1,
                                           CurveGamePlayerType type2, CurveGamePlayerType type3) {
    auto* scene = new GameOptionsScene;
    if (!scene->init(type0, type1, type2, type3)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void GameOptionsScene::addLabel(const char* text, float size, engine::Vec2 anchor, engine::Vec2 position) {
    engine::LabelTTF* label = guiCreateLabel(text, size);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setColor(engine::Color3B::white());
    addChild(label);
}

bool GameOptionsScene::init(CurveGamePlayerType type0, CurveGamePlayerType type1, CurveGamePlayerType type2,
                            CurveGamePlayerType type3) {
    if (!Scene::init()) {
        return false;
    }
    setAmbientFrameInterval(kMenuAmbientFrameInterval);
    types_[0] = type0;
    types_[1] = type1;
    types_[2] = type2;
    types_[3] = type3;

    const engine::Size size = Constants::screenSize();
    const float w = size.width;
    const float h = size.height;
    const engine::Vec2 centre = Constants::screenCenter(0.0f, 0.0f);
    const engine::Vec2 middle(0.5f, 0.5f);
    const auto at = [](double factor, float length) {
        return static_cast<float>(factor * static_cast<double>(length));
    };
    engine::UserDefault* store = engine::UserDefault::getInstance();

    engine::LabelTTF* title = guiCreateLabel("Match Options", 25.0f);
    title->setPosition(centre.x, 0.9f * h);
    title->setColor(engine::Color3B::white());
    addChild(title);

    // A titled stepper over the stored value; false when it cannot be made.
    const auto addStepper = [&](engine::RefPtr<GameOptionsStepper>& stepper, const char* text, float labelY,
                                const char* key, int fallback, settings::SettingRange range, float y) {
        addLabel(text, 15.0f, middle, {0.3f * w, labelY});
        stepper =
            GameOptionsStepper::create(store->getIntegerForKey(key, fallback), range.lowest, range.highest);
        if (!stepper) {
            return false;
        }
        stepper->setPosition(at(0.3, w), y);
        addChild(stepper);
        return true;
    };
    if (!addStepper(points_, "Points for victory", 0.75f * h, settings::kPointsToVictory,
                    settings::kDefaultPointsToVictory, settings::kPointsToVictoryRange, at(0.65, h)) ||
        !addStepper(speed_, "Curve Speed", 0.55f * h, settings::kCurveSpeed, settings::kDefaultCurveSpeed,
                    settings::kCurveSpeedRange, at(0.45, h)) ||
        !addStepper(radius_, "Curve Radius", 0.35f * h, settings::kCurveRadius, settings::kDefaultCurveRadius,
                    settings::kCurveRadiusRange, 0.25f * h)) {
        return false;
    }

    addLabel("Enabled Items:", 15.0f, {0.0f, 0.5f}, {0.6f * w, 0.75f * h});
    constexpr float kRows[6] = {0.65f, 0.57f, 0.49f, 0.41f, 0.33f, 0.25f};
    for (int k = 0; k < 6; ++k) {
        powerUps_[k] = GameOptionsPowerUpButton::create(static_cast<PowerUpType>(k));
        if (!powerUps_[k]) {
            return false;
        }
        if (!store->getBoolForKey(settings::kPowerUpKeys[k], settings::kDefaultPowerUpActivated)) {
            powerUps_[k]->deactivate();
        }
        powerUps_[k]->setPosition(0.6f * w, kRows[k] * h);
        addChild(powerUps_[k]);
    }

    // A button whose picture is missing (named on stderr) is left out; the back key still works.
    startButton_ = guiButtonWithSprite("start-game.png");
    if (startButton_) {
        startButton_->setPosition(centre.x + 0.25f * w, 0.1f * h);
        startButton_->addTarget(this, &GameOptionsScene::startGame, engine::ControlEvent::TouchUpInside);
        addChild(startButton_);
    }
    backButton_ = guiButtonWithSprite("back.png");
    if (backButton_) {
        backButton_->setPosition(centre.x - 0.25f * w, 0.1f * h);
        backButton_->addTarget(this, &GameOptionsScene::backButtonTouched,
                               engine::ControlEvent::TouchUpInside);
        addChild(backButton_);
    }

    keyboardFocus_ = GameOptionsFocus::create(*this);
    if (keyboardFocus_) {
        addChild(keyboardFocus_, 10);
    }

    if (auto* accessibility = AccessibilityChoices::create()) {
        addChild(accessibility);
    }

    engine::KeyboardListener* keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        if (!event->isCancelled()) {
            keyReleased(key);
        }
    };
    engine::Director::getInstance()->getEventDispatcher().addKeyboardListener(keys, this);
    return true;
}

namespace {

// The match counts in unsigned numbers. A negative stored value is shown as stored, but
// the match starts with the stepper's minimum rather than with the value wrapped to
// about four billion.
int valueForMatch(const GameOptionsStepper& stepper) {
    return stepper.getValue() < 0 ? stepper.getMinimum() : stepper.getValue();
}

}  // namespace

MatchSetup GameOptionsScene::matchSetup() const {
    MatchSetup setup;
    for (int i = 0; i < 4; ++i) {
        setup.types[i] = types_[i];
    }
    setup.pointsToVictory = valueForMatch(*points_);
    setup.curveSpeed = valueForMatch(*speed_);
    setup.curveRadius = valueForMatch(*radius_);
    for (int k = 0; k < 6; ++k) {
        if (powerUps_[k]->isActive()) {
            setup.powerUps.push_back(k);
        }
    }
    return setup;
}

void GameOptionsScene::startGame(engine::Ref*) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playEffect("round_pop_click1.wav");
    const MatchSetup setup = matchSetup();
    if (startButton_) {
        startButton_->setEnabled(false);
    }
    if (engine::Scene* match = MatchLauncher::createMatchScene(setup)) {
        engine::Director::getInstance()->pushScene(match, 0.3f);
    }
}

void GameOptionsScene::backButtonTouched(engine::Ref*) {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    engine::AudioEngine::getInstance()->playEffect("round_pop_click1.wav");
    TitleSceneMobile::setSkipAds();
    engine::Director::getInstance()->popScene();
}

void GameOptionsScene::keyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Escape || key == engine::KeyCode::Back) {
        backButtonTouched(nullptr);
    }
}

void GameOptionsScene::onExit() {
    Scene::onExit();
    saveToUserDefaults();
}

void GameOptionsScene::saveToUserDefaults() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(settings::kPointsToVictory, points_->getValue());
    store->setIntegerForKey(settings::kCurveSpeed, speed_->getValue());
    store->setIntegerForKey(settings::kCurveRadius, radius_->getValue());
    for (int k = 0; k < 6; ++k) {
        store->setBoolForKey(settings::kPowerUpKeys[k], powerUps_[k]->isActive());
    }
    store->flush();
}

}  // namespace zeltrix
