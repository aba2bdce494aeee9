#pragma once

#include <utility>
#include <vector>

#include "platform/engine/Input.h"

namespace engine {

// One pad's left and right: the d-pad's two buttons and the left stick's horizontal axis,
// merged so that the engine sees one d-pad. The stick counts as held past kPressAt and as
// let go inside kReleaseAt (SDL's axis runs from -32768 to 32767); the gap between the
// two keeps a stick resting near the edge of the dead zone from chattering. A direction
// is pressed when the button or the stick starts to hold it and released when neither does.
class SdlStickSteering {
public:
    static constexpr int kPressAt = 12000;
    static constexpr int kReleaseAt = 8000;

    using Change = std::pair<GamepadButton, bool>;  // button, pressed

    // The d-pad's left or right button went down or up.
    std::vector<Change> button(GamepadButton button, bool down);
    // The stick's horizontal axis moved.
    std::vector<Change> axis(int value);

private:
    struct Direction {
        bool button = false;
        bool stick = false;
        bool held() const { return button || stick; }
    };
    static void note(std::vector<Change>& out, GamepadButton button, bool before, const Direction& now);

    Direction left_;
    Direction right_;
};

}  // namespace engine
