/*
 * Finds where a movement meets a wall by solving for one parameter along the wall with 2D cross
 * products, then converts it to a float point held to the wall. The section overload only supplies
 * the movement and shares the arithmetic.
 */
#include "model/WallCrossing.h"

#include <algorithm>
#include <cmath>

#include "model/Section.h"

namespace zeltrix {

namespace {

struct Point {
    double x;
    double y;
};

double cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

engine::Vec2 wallCrossingPoint(const engine::Vec2& previousTip, const engine::Vec2& newTip,
                               const Section& wall) {
    const Point a{wall.end().x, wall.end().y};
    const Point w{static_cast<double>(wall.start().x) - a.x, static_cast<double>(wall.start().y) - a.y};
    const double wallLengthSquared = w.x * w.x + w.y * w.y;
    // A wall without length has no direction, and the projection below would divide by zero.
    if (wallLengthSquared == 0.0) {
        return wall.start();
    }
    const Point p{previousTip.x, previousTip.y};
    const Point m{static_cast<double>(newTip.x) - p.x, static_cast<double>(newTip.y) - p.y};

    // Parameter s of the crossing along the wall, from its end (0) to its start (1).
    double s = 0.0;
    const double denominator = cross(w, m);
    // Scaling by both lengths makes this a test of the angle, not of size. No movement gives 0 >
    // 0, so it takes the projection branch.
    if (std::abs(denominator) > 1e-12 * std::sqrt(wallLengthSquared) * std::hypot(m.x, m.y)) {
        // For a wall from (0,0) to (10,0) and a move from (4,1) to (4,-1), this is 12 / 20 = 0.6,
        // and 10 - 0.6 * 10 gives x = 4.
        s = cross({p.x - a.x, p.y - a.y}, m) / denominator;
    } else {
        s = ((static_cast<double>(newTip.x) - a.x) * w.x + (static_cast<double>(newTip.y) - a.y) * w.y) /
            wallLengthSquared;
    }
    // A crossing beyond either end becomes that end.
    s = std::clamp(s, 0.0, 1.0);

    engine::Vec2 hit(static_cast<float>(a.x + s * w.x), static_cast<float>(a.y + s * w.y));
    const float minX = std::min(wall.start().x, wall.end().x);
    const float maxX = std::max(wall.start().x, wall.end().x);
    const float minY = std::min(wall.start().y, wall.end().y);
    const float maxY = std::max(wall.start().y, wall.end().y);
    // Rounding to float may leave the wall's line or extent; put the point back on it.
    if (wall.start().y == wall.end().y) {
        hit.y = wall.start().y;
    }
    if (wall.start().x == wall.end().x) {
        hit.x = wall.start().x;
    }
    hit.x = std::clamp(hit.x, minX, maxX);
    hit.y = std::clamp(hit.y, minY, maxY);
    return hit;
}

engine::Vec2 wallCrossingPoint(const Section& head, const Section& wall) {
    return wallCrossingPoint(head.end(), head.start(), wall);
}

}  // namespace zeltrix
