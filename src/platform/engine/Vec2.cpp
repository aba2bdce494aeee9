/*
 * Holds the Vec2 operations that need trigonometry or a check for degenerate input.
 */
#include "platform/engine/Vec2.h"

#include <numbers>

namespace engine {

Vec2 Vec2::normalized() const {
    const float len = length();
    if (len == 0.0f) {
        return zero();
    }
    return {x / len, y / len};
}

Vec2 Vec2::rotatedAround(Vec2 pivot, float radians) const {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vec2 d = *this - pivot;
    return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
}

float Vec2::angleTo(Vec2 other) const {
    const float angle = std::atan2(cross(other), dot(other));
    // atan2 gives -pi for a negative zero cross product; the range is (-pi, pi].
    return angle <= -std::numbers::pi_v<float> ? std::numbers::pi_v<float> : angle;
}

Vec2 Vec2::lineIntersection(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2) {
    const Vec2 da = a2 - a1;
    const Vec2 db = b2 - b1;
    if (da.lengthSquared() == 0.0f || db.lengthSquared() == 0.0f) {
        return zero();
    }
    const float denominator = da.cross(db);
    if (denominator == 0.0f) {
        return zero();
    }
    // Finds how far along da the lines meet. For a1 (0,0), a2 (2,0), b1 (1,-1), b2 (1,1) the
    // denominator is 4, t is 2 / 4 = 0.5 and the result is (1,0). t is not limited to 0..1, so the
    // point may lie outside both segments.
    const float t = (b1 - a1).cross(db) / denominator;
    return a1 + da * t;
}

}  // namespace engine
