#pragma once

#include <cmath>

namespace engine {

// A point or vector in design units: two 32-bit floats, y up.
// Degenerate input gives a neutral result: normalising the zero vector yields the zero
// vector, and the intersection of parallel or zero-length lines is the origin.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vec2 zero() { return {0.0f, 0.0f}; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // z of the 3D cross product: positive when o lies counter-clockwise of this.
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    constexpr float lengthSquared() const { return x * x + y * y; }
    float length() const { return std::sqrt(lengthSquared()); }
    float distance(Vec2 o) const { return (*this - o).length(); }

    Vec2 normalized() const;
    // Rotated about pivot by radians; positive turns counter-clockwise.
    Vec2 rotatedAround(Vec2 pivot, float radians) const;
    // Signed angle from this vector to other, in (-pi, pi], positive counter-clockwise.
    float angleTo(Vec2 other) const;

    // Intersection of the line through a1, a2 with the line through b1, b2;
    // the origin when the lines are parallel or either has zero length.
    static Vec2 lineIntersection(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2);
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

}  // namespace engine
