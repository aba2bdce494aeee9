/*
 * Puts the match options scene's controls into one focus group and keeps a hint line in step with
 * it. The items call the controls' and the scene's own touch handlers with a null sender, so a key
 * or pad press takes the same path as a touch. init fills the group once, which needs the scene's
 * controls to exist already; from then on update polls the focus every frame to choose the hint.
 */
#include "menus/GameOptionsFocus.h"

#include "menus/GameOptionsScene.h"
#include "model/Constants.h"
#include "widgets/Widgets.h"

namespace zeltrix {

namespace {
constexpr float kHintSize = 10.0f;
// Between the title (0.9 of the height) and the column headings (0.75), clear of the
// accessibility lines under the last row.
constexpr float kHintHeight = 0.825f;
}  // namespace

// The node comes back autoreleased, so the caller has to add it to a parent or hold it to keep it
// alive.
GameOptionsFocus* GameOptionsFocus::create(GameOptionsScene& scene) {
    auto* node = new GameOptionsFocus(scene);
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool GameOptionsFocus::init() {
    if (!engine::Node::init()) {
        return false;
    }
    focus_ = guiFocusGroup();
    hint_ = guiCreateLabel("", kHintSize);
    if (!focus_ || !hint_) {
        return false;
    }
    addSteppers();
    addPowerUps();
    addButtons();
    focus_->onBack = [this] { scene_.backButtonTouched(nullptr); };
    addChild(focus_);

    hint_->setColor(engine::Color3B::white());
    hint_->setAnchorPoint({0.5f, 0.5f});
    hint_->setPosition(Constants::screenCenter(0.0f, 0.0f).x, kHintHeight * Constants::screenSize().height);
    addChild(hint_);
    scheduleUpdate();
    return true;
}

void GameOptionsFocus::addSteppers() {
    for (GameOptionsStepper* stepper :
         {scene_.getPointsStepper(), scene_.getSpeedStepper(), scene_.getRadiusStepper()}) {
        // The lambda copies the stepper pointer, as the loop variable is gone when a key arrives.
        // Only the sign of step counts: -1 and -3 both press minus once.
        focus_->addItem({.node = stepper, .adjust = [stepper](int step) {
                             step < 0 ? stepper->minusButtonTouched(nullptr)
                                      : stepper->plusButtonTouched(nullptr);
                         }});
    }
}

void GameOptionsFocus::addPowerUps() {
    // The index is cast to the kind, so the kinds have to be numbered 0 to 5.
    for (int k = 0; k < 6; ++k) {
        GameOptionsPowerUpButton* button = scene_.getPowerUpButton(static_cast<PowerUpType>(k));
        engine::FocusGroup::Item item{.node = button,
                                      .activate = [button] { button->buttonTouched(nullptr); }};
        // The picture and the name, not the glow around the picture.
        for (engine::Node* part : {static_cast<engine::Node*>(button->getButton()),
                                   static_cast<engine::Node*>(button->getNameLabel())}) {
            // The button is null when its picture is missing; the outline is then drawn from the
            // name alone.
            if (part) {
                item.outline.emplace_back(part);
            }
        }
        focus_->addItem(std::move(item));
    }
}

void GameOptionsFocus::addButtons() {
    if (engine::ControlButton* start = scene_.getStartButton()) {
        // startGame disables the button, so availability is read from it when asked instead of
        // being fixed here.
        focus_->addItem({.node = start,
                         .activate = [this] { scene_.startGame(nullptr); },
                         .available = [start] { return start->isEnabled(); }});
    }
    if (engine::ControlButton* back = scene_.getBackButton()) {
        focus_->addItem({.node = back, .activate = [this] { scene_.backButtonTouched(nullptr); }});
    }
}

void GameOptionsFocus::update(float) {
    // The cast gives null for a stepper, for start or back and for no focus at all, and the hint
    // is then empty.
    const auto* powerUp = dynamic_cast<const GameOptionsPowerUpButton*>(focus_->getFocusedNode());
    const std::string text = powerUp && focus_->isRingShown()
                                 ? GameOptionsPowerUpButton::descriptionForKind(powerUp->getKind())
                                 : "";
    if (hint_->getString() != text) {
        hint_->setString(text);
    }
}

}  // namespace zeltrix
