#include "scene/SeatKeysHint.h"

#include <string>

#include "model/Constants.h"
#include "platform/engine/ActionInterval.h"
#include "widgets/Widgets.h"

namespace zeltrix {

namespace {
constexpr float kKeysSize = 18.0f;
constexpr float kGoalSize = 14.0f;
constexpr float kFade = 0.3f;
// From the middle of the controller's key names this far towards the screen centre: past
// the corner controller's disc and into the field.
constexpr float kInwards = 82.0f;
// Above the start-round button (radius 44) and its glow.
constexpr float kGoalAboveCentre = 78.0f;
}  // namespace

SeatKeysHint* SeatKeysHint::create(const std::vector<ControllerView*>& controllers,
                                   unsigned pointsForVictory) {
    auto* hint = new SeatKeysHint;
    if (!hint->init(controllers, pointsForVictory)) {
        delete hint;
        return nullptr;
    }
    hint->autorelease();
    return hint;
}

std::string SeatKeysHint::keysText(const ControllerView& controller) {
    if (controller.getGamepad() >= 0) {
        return "pad";
    }
    const PlayerNumber seat = controller.getPlayer()->getPlayerNumber();
    return ControllerView::steeringKeyName(seat, true) + "  " + ControllerView::steeringKeyName(seat, false);
}

bool SeatKeysHint::init(const std::vector<ControllerView*>& controllers, unsigned pointsForVictory) {
    if (!engine::Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    const engine::Vec2 centre = Constants::screenCenter(0.0f, 0.0f);
    for (ControllerView* controller : controllers) {
        engine::LabelTTF* label = guiCreateLabel(keysText(*controller), kKeysSize);
        if (!label) {
            continue;
        }
        const engine::Vec2 keys = (controller->keyLabelSpot(true) + controller->keyLabelSpot(false)) * 0.5f;
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(keys + (centre - keys).normalized() * kInwards);
        label->setColor(Constants::colorForPlayer(controller->getPlayer()->getPlayerNumber()));
        addChild(label);
        controllers_.emplace_back(controller);
        seatLabels_.emplace_back(label);
    }
    const std::string goal =
        "first to " + std::to_string(pointsForVictory) + (pointsForVictory == 1 ? " point" : " points");
    goal_ = guiCreateLabel(goal, kGoalSize);
    if (goal_) {
        goal_->setAnchorPoint({0.5f, 0.5f});
        goal_->setPosition(centre + engine::Vec2(0.0f, kGoalAboveCentre));
        goal_->setColor(engine::Color3B::white());
        addChild(goal_);
    }
    return true;
}

void SeatKeysHint::onEnter() {
    engine::Node::onEnter();
    refreshTexts();
}

void SeatKeysHint::refreshTexts() {
    for (std::size_t i = 0; i < seatLabels_.size(); ++i) {
        const std::string text = keysText(*controllers_[i]);
        if (seatLabels_[i]->getString() != text) {
            seatLabels_[i]->setString(text);
        }
    }
}

void SeatKeysHint::show() {
    refreshTexts();
    stopAllActions();
    runAction(engine::FadeTo::create(kFade, 255));
}

void SeatKeysHint::hide() {
    stopAllActions();
    runAction(engine::FadeTo::create(kFade, 0));
}

}  // namespace zeltrix
