#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/Vec2.h"

namespace engine {

// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
// Composition reads right to left: (p * q).apply(v) == p.apply(q.apply(v)).
struct Transform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Transform identity() { return {}; }
    static Transform translation(Vec2 offset);
    static Transform scaling(float sx, float sy);
    // Positive degrees turn clockwise (y up), as node rotations do.
    static Transform rotationClockwise(float degrees);

    Transform operator*(const Transform& o) const;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The identity when the transform is singular.
    Transform inverse() const;
    // Axis-aligned bounds of the transformed rectangle.
    Rect apply(const Rect& r) const;
};

}  // namespace engine
