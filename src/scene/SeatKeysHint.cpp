/*
 * Builds one key label per controller and a goal line, and fades them as one node. init places
 * each label on the line from its controller's key names to the screen centre, and keepClearOf can
 * later pull it back along that line. controllers_, seatLabels_ and keySpots_ are parallel lists:
 * the same index means the same seat in each, which both keepClearOf and refreshTexts rely on.
 */
#include "scene/SeatKeysHint.h"

#include <algorithm>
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
// How far back along its way in a label moves at a time while it meets another box.
constexpr float kRetreatStep = 0.05f;
// Above the start-round button (radius 44) and its glow.
constexpr float kGoalAboveCentre = 78.0f;
// The node's content box in world coordinates.
engine::Rect worldBox(const engine::Node& node) {
    // All four corners are converted because a turned node's extremes can be any of them: a 10 by
    // 4 box turned by a quarter becomes 4 by 10.
    const engine::Size size = node.getContentSize();
    engine::Vec2 low = node.convertToWorldSpace({0.0f, 0.0f});
    engine::Vec2 high = low;
    for (const engine::Vec2 corner : {engine::Vec2(size.width, 0.0f), engine::Vec2(0.0f, size.height),
                                      engine::Vec2(size.width, size.height)}) {
        const engine::Vec2 p = node.convertToWorldSpace(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low, {high.x - low.x, high.y - low.y}};
}

bool meetsAny(const engine::Node& node, const std::vector<const engine::Node*>& others) {
    // Boxes are worked out anew on each call, since keepClearOf moves the label between calls.
    const engine::Rect box = worldBox(node);
    return std::any_of(others.begin(), others.end(),
                       [&box](const engine::Node* other) { return box.intersects(worldBox(*other)); });
}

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
    // Pad 0 counts as a gamepad; only a negative number leads to the keyboard names.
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
    // Lets the fades that show and hide run on this node reach the labels.
    setCascadeOpacityEnabled(true);
    const engine::Vec2 centre = Constants::screenCenter(0.0f, 0.0f);
    for (ControllerView* controller : controllers) {
        engine::LabelTTF* label = guiCreateLabel(keysText(*controller), kKeysSize);
        if (!label) {
            // Skipped before any list grows, so the three lists stay the same length.
            continue;
        }
        const engine::Vec2 keys = (controller->keyLabelSpot(true) + controller->keyLabelSpot(false)) * 0.5f;
        label->setAnchorPoint({0.5f, 0.5f});
        // With keys at (100, 100) and the centre at (400, 500) the direction is (0.6, 0.8), which
        // puts the label at (149.2, 165.6).
        label->setPosition(keys + (centre - keys).normalized() * kInwards);
        label->setColor(Constants::colorForPlayer(controller->getPlayer()->getPlayerNumber()));
        addChild(label);
        controllers_.emplace_back(controller);
        seatLabels_.emplace_back(label);
        keySpots_.push_back(keys);
    }
    const std::string goal =
        "first to " + std::to_string(pointsForVictory) + (pointsForVictory == 1 ? " point" : " points");
    goal_ = guiCreateLabel(goal, kGoalSize);
    if (goal_) {
        goal_->setAnchorPoint({0.5f, 0.5f});
        // On windows far wider than 3:2 the field is short: the line keeps inside it.
        const float highest = Constants::screenSize().height - goal_->getContentSize().height * 0.5f;
        // For a centre at y 80, a screen 160 high and a label 16 high, the wanted 158 is held to
        // 152, so the label's top edge just meets the screen's.
        goal_->setPosition(centre.x, std::min(centre.y + kGoalAboveCentre, highest));
        goal_->setColor(engine::Color3B::white());
        addChild(goal_);
    }
    return true;
}

void SeatKeysHint::keepClearOf(const std::vector<const engine::Node*>& nodes) {
    for (std::size_t i = 0; i < seatLabels_.size(); ++i) {
        engine::LabelTTF& label = *seatLabels_[i];
        // Taken from the label's present position, so a second call starts from where the first
        // left it.
        const engine::Vec2 inwards = label.getPosition() - keySpots_[i];
        // The test comes before each move, so a label that is already clear stays put. Otherwise
        // it goes to 95%, 90% and so on of its way in, and the loop ends near the key spot even if
        // it still meets a box there.
        for (float share = 1.0f - kRetreatStep; share > 0.0f && meetsAny(label, nodes);
             share -= kRetreatStep) {
            label.setPosition(keySpots_[i] + inwards * share);
        }
    }
}

void SeatKeysHint::onEnter() {
    engine::Node::onEnter();
    // Key names or pads may have changed since the texts were last set.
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
    // A show during a hide replaces it, so two fades do not set the opacity against each other.
    stopAllActions();
    runAction(engine::FadeTo::create(kFade, 255));
}

void SeatKeysHint::hide() {
    stopAllActions();
    runAction(engine::FadeTo::create(kFade, 0));
}

}  // namespace zeltrix
