#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "scene/CoverageBoxes.h"

namespace zeltrix {

// A rectangle of window pixels whose colour changes linearly, its corners in whole levels
// on one plane, so that either of its two triangles gives the same colours.
struct PlanarTile {
    PixelArea area;
    // Levels 0..255 of red, green and blue at the corners: top left, top right, bottom left,
    // bottom right (y grows downwards); bottomRight = topRight + bottomLeft - topLeft.
    std::array<std::array<std::uint8_t, 3>, 4> rgb{};
};

// Covers `area` with tiles whose inner edges lie on a grid of kGrid window pixels, the
// grid's tiles halved (down to kSmallest) where one plane strays from `levels` by more
// than kTolerance levels, or where no plane close to it keeps its colour steps equal along
// opposite edges once the levels are floats. A software rasterizer that bins the window in
// tiles of kGrid fills a tile-sized rectangle of linear colour nearly as fast as it clears;
// Mesa's llvmpipe takes two triangles for a rectangle only when those steps are equal.
//
// levels(x, y) gives red, green and blue in levels (0..255, not rounded) at a point of
// the window.
class PlanarTiles {
public:
    static constexpr int kGrid = 64;
    static constexpr int kSmallest = 8;
    static constexpr double kTolerance = 1.2;

    using Levels = std::function<std::array<double, 3>(double x, double y)>;

    static std::vector<PlanarTile> cover(const PixelArea& area, const Levels& levels);
};

}  // namespace zeltrix
