/*
 * Decides whether two rectangles overlap by projecting both onto the edge directions of each in
 * turn. A gap on one axis settles that they are apart, so overlap takes two one-sided passes
 * without a gap.
 */
#include "model/SeperatedAxisCollision.h"

#include <algorithm>

#include "model/FloatComparison.h"

namespace zeltrix {

namespace {

bool inClosedRange(float x, float lo, float hi) {
    return floatLessEqual(x, hi) && floatGreaterEqual(x, lo);
}

}  // namespace

bool SeperatedAxisCollision::intersect(const Rectangle& a, const Rectangle& b) {
    // Both passes are needed. With a the square 0..2 and b the diamond centred on (3,3) reaching
    // 1.5 each way, b spans 1.5..4.5 on a's axes and seems to overlap; only b's slanted axes show
    // the gap.
    return rectIntersect(a, b) && rectIntersect(b, a);
}

bool SeperatedAxisCollision::rectIntersect(const Rectangle& a, const Rectangle& b) {
    for (const engine::Vec2& axis : normalizedAxisForRect(a)) {
        // Corners 0 and 2 are opposite, so along a's own edge directions they span a.
        const float p0 = a[0].dot(axis);
        const float p2 = a[2].dot(axis);
        const float lo = p2 < p0 ? p2 : p0;
        const float hi = p2 < p0 ? p0 : p2;

        const std::array<float, 4> projected = calculateAllProjectedPoints(b, axis);
        const auto [minIt, maxIt] = std::minmax_element(projected.begin(), projected.end());
        const float bmin = *minIt;
        const float bmax = *maxIt;

        // The last case is b covering a's whole span: for a at 0..2 and b at -1..5, neither end of
        // b lies inside a.
        const bool overlap = inClosedRange(bmax, lo, hi) || inClosedRange(bmin, lo, hi) ||
                             (floatGreaterEqual(bmax, hi) && floatLessEqual(bmin, lo));
        if (!overlap) {
            return false;
        }
    }
    return true;
}

std::array<engine::Vec2, 4> SeperatedAxisCollision::normalizedAxisForRect(const Rectangle& rect) {
    return {(rect[1] - rect[0]).normalized(), (rect[2] - rect[1]).normalized(),
            (rect[3] - rect[2]).normalized(), (rect[0] - rect[3]).normalized()};
}

std::array<float, 4> SeperatedAxisCollision::calculateAllProjectedPoints(const Rectangle& rect,
                                                                         const engine::Vec2& axis) {
    return {rect[0].dot(axis), rect[1].dot(axis), rect[2].dot(axis), rect[3].dot(axis)};
}

}  // namespace zeltrix
