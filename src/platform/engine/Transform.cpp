/*
 * Builds, combines, inverts and applies 2D affine transforms held as six floats. Each operation
 * returns a new value and changes nothing, so transforms can be chained freely, the rightmost
 * acting first.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Transform Transform::translation(Vec2 offset) {
    return {1, 0, 0, 1, offset.x, offset.y};
}

Transform Transform::scaling(float sx, float sy) {
    return {sx, 0, 0, sy, 0, 0};
}

Transform Transform::rotationClockwise(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    // Clockwise with y up: (1, 0) turns towards (0, -1).
    return {c, -s, s, c, 0, 0};
}

// Order matters: translation by 10 times scaling by 2 sends x = 1 to 12, the reverse order sends
// it to 22.
Transform Transform::operator*(const Transform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Transform Transform::inverse() const {
    const float det = a * d - b * c;
    // Also catches overflow and NaN. Callers cannot tell this result from a true identity.
    if (det == 0.0f || !std::isfinite(det)) {
        return identity();
    }
    const float ia = d / det;
    const float ib = -b / det;
    const float ic = -c / det;
    const float id = a / det;
    // The offset is undone after the linear part is inverted: scale 2 with tx 10 gives scale 0.5
    // with tx -5, so 12 returns to 1.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Transform::apply(const Rect& r) const {
    // All four corners are needed, since a turn can make any of them the outermost.
    const Vec2 p[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
                       apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
