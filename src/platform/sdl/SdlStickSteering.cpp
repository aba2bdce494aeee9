/*
 * Merges two d-pad buttons and a stick axis into press and release changes for left and right.
 * button and axis update the flags in left_ and right_, and note adds a Change only when the
 * combined state flips, so a stick let go while the d-pad button is down reports nothing.
 */
#include "platform/sdl/SdlStickSteering.h"

namespace engine {

void SdlStickSteering::note(std::vector<Change>& out, GamepadButton button, bool before,
                            const Direction& now) {
    if (now.held() != before) {
        out.emplace_back(button, now.held());
    }
}

std::vector<SdlStickSteering::Change> SdlStickSteering::button(GamepadButton button, bool down) {
    std::vector<Change> out;
    // Everything other than DpadLeft counts as right, so callers must pass only the two horizontal
    // buttons.
    Direction& d = button == GamepadButton::DpadLeft ? left_ : right_;
    const bool before = d.held();
    d.button = down;
    note(out, button, before, d);
    return out;
}

std::vector<SdlStickSteering::Change> SdlStickSteering::axis(int value) {
    std::vector<Change> out;
    const bool leftBefore = left_.held();
    const bool rightBefore = right_.held();
    // Let go first, so a flick from one side to the other releases before it presses.
    if (left_.stick && value > -kReleaseAt) {
        left_.stick = false;
    }
    if (right_.stick && value < kReleaseAt) {
        right_.stick = false;
    }
    note(out, GamepadButton::DpadLeft, leftBefore, left_);
    note(out, GamepadButton::DpadRight, rightBefore, right_);
    // Presses are compared with the state after the releases: from -20000 to 20000 gives left up,
    // then right down.
    const bool leftMid = left_.held();
    const bool rightMid = right_.held();
    if (value < -kPressAt) {
        left_.stick = true;
    }
    if (value > kPressAt) {
        right_.stick = true;
    }
    note(out, GamepadButton::DpadLeft, leftMid, left_);
    note(out, GamepadButton::DpadRight, rightMid, right_);
    return out;
}

}  // namespace engine
