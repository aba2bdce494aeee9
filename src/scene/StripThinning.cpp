#include "scene/StripThinning.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zeltrix {

namespace {

float cross(engine::Vec2 a, engine::Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The directions from an anchor whose ray passes within tolerance of every point added so
// far (the intersection of their cones), narrower than half a turn. A point is admitted
// when it lies in them and no nearer the anchor than any point added: the edge to it then
// passes every one of them, a curve turning back on itself included.
class Sleeve {
public:
    void reset(engine::Vec2 anchor) {
        anchor_ = anchor;
        bounded_ = false;
        farthest_ = 0.0f;
    }
    bool admits(engine::Vec2 p) const {
        const engine::Vec2 v = p - anchor_;
        if (v.x * v.x + v.y * v.y < farthest_ * farthest_) {
            return false;
        }
        return !bounded_ || (cross(low_, v) >= 0.0f && cross(v, high_) >= 0.0f);
    }
    void narrow(engine::Vec2 p, float tolerance) {
        const engine::Vec2 v = p - anchor_;
        const float d = std::sqrt(v.x * v.x + v.y * v.y);
        farthest_ = std::max(farthest_, d);
        if (d <= tolerance) {
            return;  // every ray passes this close
        }
        const engine::Vec2 u(v.x / d, v.y / d);
        const float s = tolerance / d;
        const float c = std::sqrt(1.0f - s * s);
        const engine::Vec2 left(u.x * c - u.y * s, u.x * s + u.y * c);
        const engine::Vec2 right(u.x * c + u.y * s, u.y * c - u.x * s);
        if (!bounded_) {
            low_ = right;
            high_ = left;
            bounded_ = true;
            return;
        }
        if (cross(low_, right) > 0.0f) {
            low_ = right;
        }
        if (cross(left, high_) > 0.0f) {
            high_ = left;
        }
    }

private:
    engine::Vec2 anchor_;
    engine::Vec2 low_;
    engine::Vec2 high_;
    float farthest_ = 0.0f;
    bool bounded_ = false;
};

}  // namespace

void thinStrip(std::vector<engine::Vec2>& strip, float tolerance) {
    const std::size_t pairs = strip.size() / 2;
    if (pairs < 3 || strip.size() % 2 != 0 || !(tolerance > 0.0f)) {
        return;
    }
    Sleeve left;
    Sleeve right;
    std::size_t kept = 1;  // pairs kept, written in place at the front
    std::size_t anchor = 0;
    left.reset(strip[0]);
    right.reset(strip[1]);
    for (std::size_t k = 1; k < pairs; ++k) {
        const engine::Vec2 a = strip[2 * k];
        const engine::Vec2 b = strip[2 * k + 1];
        if (k > anchor + 1 && !(left.admits(a) && right.admits(b))) {
            // The edges run straight from the anchor to the pair before this one.
            anchor = k - 1;
            strip[2 * kept] = strip[2 * anchor];
            strip[2 * kept + 1] = strip[2 * anchor + 1];
            ++kept;
            left.reset(strip[2 * anchor]);
            right.reset(strip[2 * anchor + 1]);
        }
        left.narrow(a, tolerance);
        right.narrow(b, tolerance);
    }
    strip[2 * kept] = strip[2 * (pairs - 1)];
    strip[2 * kept + 1] = strip[2 * (pairs - 1) + 1];
    strip.resize(2 * (kept + 1));
}

}  // namespace zeltrix
