#pragma once

#include <string>

#include "model/SharedEnums.h"
#include "platform/engine/FocusGroup.h"
#include "platform/engine/Input.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

namespace zeltrix {

class TitleSceneMobile;

// The player selection without a mouse, beside the drags.
//
// A seat's own steering keys (by position, as in the match) make that seat human; a pad's
// A makes the first empty seat human and remembers it for the match (GamepadSeats), after
// which A works the focus. The focus visits the four seats and the start button while it
// shows: Tab and Shift+Tab, or the pad's d-pad up and down, move it (the arrow keys are
// seat 2's); Enter, Space or A on a seat, and the pad's d-pad left and right, cycle it
// through empty, human, easy CPU and hard CPU; on the start button they start. B quits, as
// Escape does. A hint line under the bubbles says all this in the game's font. Where the
// screen is too low for it above the maker's name (a wide window), the name moves down into
// the bottom margin and, if that is not enough, the hint shrinks to fit.
class TitleSeatControls : public engine::Node {
public:
    // Made once the selection exists; the title outlives it.
    static TitleSeatControls* create(TitleSceneMobile& title);

    // The next seat type after `type`, cycling empty, human, easy CPU, hard CPU (step 1) or
    // back (step -1).
    static CurveGamePlayerType cycledType(CurveGamePlayerType type, int step);
    // The two hint lines, with the active layout's key names.
    static std::string hintText();

    engine::FocusGroup* getFocus() const { return focus_.get(); }
    engine::LabelTTF* getHintLabel() const { return hint_.get(); }

protected:
    explicit TitleSeatControls(TitleSceneMobile& title) : title_(title) {}
    bool init() override;

private:
    void addFocusItems();
    void makeRoomForHint();
    void listenToSteeringKeys();
    void steeringKeyPressed(engine::KeyCode key);
    // The title's own meaning of a pad button; true when it took the press.
    bool gamepadPressed(int gamepad, engine::GamepadButton button);
    bool joinWithGamepad(int gamepad);
    void cycleSeat(unsigned slot, int step);

    TitleSceneMobile& title_;
    engine::RefPtr<engine::FocusGroup> focus_;
    engine::RefPtr<engine::LabelTTF> hint_;
};

}  // namespace zeltrix
