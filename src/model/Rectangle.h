#pragma once

#include <array>
#include <cstddef>

#include "platform/engine/Vec2.h"

namespace zeltrix {

// Four corners, corner 0 to corner 3 in order around the rectangle.
struct Rectangle {
    std::array<engine::Vec2, 4> corners{};

    engine::Vec2& operator[](std::size_t i) { return corners[i]; }
    const engine::Vec2& operator[](std::size_t i) const { return corners[i]; }
};

}  // namespace zeltrix
