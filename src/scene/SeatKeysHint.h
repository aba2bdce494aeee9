#pragma once

#include <vector>

#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "scene/ControllerView.h"

namespace zeltrix {

// What a new player needs before a round: each human seat's two keys in large upright
// letters in its colour, inside the field beside its controller ("pad" for a seat a gamepad
// steers), and "first to N points" above the start-round button. The match scene shows it
// until the first round starts and again while each countdown runs. The names follow the
// keyboard layout and the pads as they are when it is shown.
class SeatKeysHint : public engine::Node {
public:
    static SeatKeysHint* create(const std::vector<ControllerView*>& controllers, unsigned pointsForVictory);

    // Moves each seat's keys back towards its controller, only as far as it must, to stay
    // clear of the given nodes' boxes (the points displays, on windows wider than 3:2).
    void keepClearOf(const std::vector<const engine::Node*>& nodes);

    // Fade in and out over 0.3 s.
    void show();
    void hide();

    engine::LabelTTF* getGoalLabel() const { return goal_.get(); }
    // One per controller, in the order given.
    const std::vector<engine::RefPtr<engine::LabelTTF>>& getSeatLabels() const { return seatLabels_; }
    // "Z  X", or "pad".
    static std::string keysText(const ControllerView& controller);

    void onEnter() override;

protected:
    SeatKeysHint() = default;
    bool init(const std::vector<ControllerView*>& controllers, unsigned pointsForVictory);

private:
    void refreshTexts();

    std::vector<engine::RefPtr<ControllerView>> controllers_;
    std::vector<engine::RefPtr<engine::LabelTTF>> seatLabels_;
    // Where each seat label's move inwards starts: the middle of its controller's key names.
    std::vector<engine::Vec2> keySpots_;
    engine::RefPtr<engine::LabelTTF> goal_;
};

}  // namespace zeltrix
