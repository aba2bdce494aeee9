#pragma once

#include <array>

#include "model/Rectangle.h"

namespace zeltrix {

// Separating-axis test of two rectangles given by their corners in order. Inclusive
// within kFloatTolerance: touching edges and corners count as intersecting. A rectangle
// whose corners coincide has zero axes, which separate nothing, so it is tested as a
// point against the other rectangle.
class SeperatedAxisCollision {
public:
    SeperatedAxisCollision() = delete;

    // rectIntersect(a, b) and, only if that holds, rectIntersect(b, a).
    static bool intersect(const Rectangle& a, const Rectangle& b);
    // Whether b overlaps a on each of a's four edge directions.
    static bool rectIntersect(const Rectangle& a, const Rectangle& b);
    // Unit vectors along a's edges: corner 0->1, 1->2, 2->3, 3->0.
    static std::array<engine::Vec2, 4> normalizedAxisForRect(const Rectangle& rect);
    // Single-precision dot products of the four corners with axis.
    static std::array<float, 4> calculateAllProjectedPoints(const Rectangle& rect, const engine::Vec2& axis);
};

}  // namespace zeltrix
