#pragma once

#include <optional>

#include "model/SharedEnums.h"

namespace zeltrix {

// Which human seat each gamepad took on the title, so that in the match the pad steers that
// seat rather than the first one without a pad. A seat holds one pad and a pad one seat:
// a new claim drops whatever either held before. Process-wide; main thread only.
class GamepadSeats {
public:
    static void claim(int gamepad, PlayerNumber seat);
    static void release(int gamepad);
    static void clear();
    static std::optional<PlayerNumber> seatOf(int gamepad);
    // -1 when no pad claimed the seat.
    static int gamepadOf(PlayerNumber seat);
};

}  // namespace zeltrix
