/*
 * Lays out the match options from the stored settings and turns the controls into a MatchSetup
 * when start is pressed. init makes the steppers and toggles, then the buttons, scales them all,
 * and adds the keyboard layer last, since that layer takes its pointers from the finished
 * controls. While the scene is open the widgets hold the current values, and both matchSetup and
 * saveToUserDefaults read them from there. Start pushes a scene over this one and back pops it;
 * either way onExit does the saving.
 */
#include "menus/GameOptionsScene.h"

#include "menus/AccessibilityChoices.h"
#include "menus/GameOptionsFocus.h"
#include "menus/ShortWindowScale.h"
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

    engine::LabelTTF* title = guiCreateLabel("Match Options", 25.0f);
    title->setPosition(Constants::screenCenter(0.0f, 0.0f).x, 0.9f * Constants::screenSize().height);
    title->setColor(engine::Color3B::white());
    addChild(title);
    // A missing stepper or toggle fails the whole scene, because matchSetup and saveToUserDefaults
    // use them unchecked. Start and back may be missing, and are checked where they are used.
    if (!addSteppers() || !addPowerUpButtons()) {
        return false;
    }
    addStartAndBackButtons();
    // Only children present at this point are scaled, so this has to follow the controls and
    // precede the keyboard and accessibility nodes, which keep their own scale.
    shrinkForShortWindow();
    addKeyboardSupport();
    return true;
}

// Fills the member passed in, so one function serves all three rows. The fallback applies when the
// key has no stored value.
bool GameOptionsScene::addStepper(engine::RefPtr<GameOptionsStepper>& stepper, const StepperRow& row) {
    const engine::Size size = Constants::screenSize();
    addLabel(row.title, 15.0f, {0.5f, 0.5f}, {0.3f * size.width, row.titleY * size.height});
    const int stored = engine::UserDefault::getInstance()->getIntegerForKey(row.key, row.fallback);
    stepper = GameOptionsStepper::create(stored, row.range.lowest, row.range.highest);
    if (!stepper) {
        return false;
    }
    stepper->setPosition(static_cast<float>(0.3 * static_cast<double>(size.width)),
                         static_cast<float>(row.stepperY * static_cast<double>(size.height)));
    addChild(stepper);
    return true;
}

// Each stepper sits a tenth of the height below its title, as with 0.75 and 0.65, and the rows are
// a fifth apart. The chain stops at the first failure and leaves the later steppers null, which
// init answers by failing too.
bool GameOptionsScene::addSteppers() {
    return addStepper(points_, {"Points for victory", 0.75f, 0.65, settings::kPointsToVictory,
                                settings::kDefaultPointsToVictory, settings::kPointsToVictoryRange}) &&
           addStepper(speed_, {"Curve Speed", 0.55f, 0.45, settings::kCurveSpeed,
                               settings::kDefaultCurveSpeed, settings::kCurveSpeedRange}) &&
           addStepper(radius_, {"Curve Radius", 0.35f, 0.25f, settings::kCurveRadius,
                                settings::kDefaultCurveRadius, settings::kCurveRadiusRange});
}

bool GameOptionsScene::addPowerUpButtons() {
    const engine::Size size = Constants::screenSize();
    addLabel("Enabled Items:", 15.0f, {0.0f, 0.5f}, {0.6f * size.width, 0.75f * size.height});
    // Steps of 0.08 spread six rows from 0.65 to 0.25, level with the first and last steppers.
    constexpr float kRows[6] = {0.65f, 0.57f, 0.49f, 0.41f, 0.33f, 0.25f};
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (int k = 0; k < 6; ++k) {
        // k is at once the kind, the row, the slot in powerUps_ and the index of the settings key,
        // so a new kind needs all of these extended together.
        powerUps_[k] = GameOptionsPowerUpButton::create(static_cast<PowerUpType>(k));
        if (!powerUps_[k]) {
            return false;
        }
        // A new toggle is already active, so only a stored "off" needs a call.
        if (!store->getBoolForKey(settings::kPowerUpKeys[k], settings::kDefaultPowerUpActivated)) {
            powerUps_[k]->deactivate();
        }
        powerUps_[k]->setPosition(0.6f * size.width, kRows[k] * size.height);
        addChild(powerUps_[k]);
    }
    return true;
}

// A button whose picture is missing (named on stderr) is left out; the back key still works.
void GameOptionsScene::addStartAndBackButtons() {
    const engine::Vec2 centre = Constants::screenCenter(0.0f, 0.0f);
    const engine::Size size = Constants::screenSize();
    startButton_ = guiButtonWithSprite("start-game.png");
    if (startButton_) {
        startButton_->setPosition(centre.x + 0.25f * size.width, 0.1f * size.height);
        startButton_->addTarget(this, &GameOptionsScene::startGame, engine::ControlEvent::TouchUpInside);
        addChild(startButton_);
    }
    backButton_ = guiButtonWithSprite("back.png");
    if (backButton_) {
        backButton_->setPosition(centre.x - 0.25f * size.width, 0.1f * size.height);
        backButton_->addTarget(this, &GameOptionsScene::backButtonTouched,
                               engine::ControlEvent::TouchUpInside);
        addChild(backButton_);
    }
}

void GameOptionsScene::shrinkForShortWindow() {
    // Each piece is scaled by itself, not the scene as a whole, so the positions, set as fractions
    // of the window, still hold.
    const float scale = shortWindowScale();
    for (engine::Node* piece : getChildren()) {
        piece->setScale(scale);
    }
}

void GameOptionsScene::addKeyboardSupport() {
    keyboardFocus_ = GameOptionsFocus::create(*this);
    // Without the focus node the scene still works by touch and by the back key below.
    if (keyboardFocus_) {
        addChild(keyboardFocus_, 10);
    }
    if (auto* accessibility = AccessibilityChoices::create()) {
        addChild(accessibility);
    }
    engine::KeyboardListener* keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        // A key event that has been cancelled elsewhere is left alone.
        if (!event->isCancelled()) {
            keyReleased(key);
        }
    };
    engine::Director::getInstance()->getEventDispatcher().addKeyboardListener(keys, this);
}

namespace {

// The match counts in unsigned numbers. A negative stored value is shown as stored, but
// the match starts with the stepper's minimum rather than with the value wrapped to
// about four billion.
int valueForMatch(const GameOptionsStepper& stepper) {
    // Only negative values are replaced: with a minimum of 1, -3 becomes 1, while 150 goes through
    // as it is.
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
    // The active kinds are appended in ascending order: with only kinds 0 and 3 on, 0 and then 3
    // are added.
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
        // A disabled button takes no second press, which would push another match; the keyboard
        // focus reads the same state.
        startButton_->setEnabled(false);
    }
    if (engine::Scene* match = MatchLauncher::createMatchScene(setup)) {
        engine::Director::getInstance()->pushScene(match, 0.3f);
    }
}

void GameOptionsScene::backButtonTouched(engine::Ref*) {
    // The on-screen button, keyReleased and the focus group's onBack all end here, so a single
    // press may arrive by more than one route.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    engine::AudioEngine::getInstance()->playEffect("round_pop_click1.wav");
    // Set before the pop, so that it is in place when the title returns.
    TitleSceneMobile::setSkipAds();
    engine::Director::getInstance()->popScene();
}

void GameOptionsScene::keyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Escape || key == engine::KeyCode::Back) {
        backButtonTouched(nullptr);
    }
}

// Saving here instead of in the two button handlers covers both ways out with one call.
void GameOptionsScene::onExit() {
    Scene::onExit();
    saveToUserDefaults();
}

// Stores the values as the steppers show them, without the replacement made for the match: an
// untouched -3 is written back as -3. One flush at the end covers all nine settings.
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
