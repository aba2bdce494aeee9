/*
 * Checks the convex polygon that is laid around the visible texels of a rectangle in a picture.
 * Pictures are made from a predicate on texel coordinates, and the result is judged by geometry
 * instead of by fixed corners. Visible texels must lie inside it with a margin, it must stay
 * within the rectangle, and its area may not exceed a share set for each case. An empty polygon
 * means that there is nothing to draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/engine/VisibleOutline.h"

using namespace engine;

namespace {

// White throughout, so alpha alone tells visible texels (255) from hidden ones (0). Rows follow
// one another from y = 0, which puts texel (x, y) at byte 4 * (y * w + x).
PicturePixels pictureOf(int w, int h, const std::function<bool(int, int)>& visible) {
    PicturePixels p;
    p.width = w;
    p.height = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            p.rgba.insert(p.rgba.end(), {255, 255, 255, static_cast<std::uint8_t>(visible(x, y) ? 255 : 0)});
        }
    }
    return p;
}

// Works for either winding: the first edge whose line p is not on sets the sign that the others
// must match.
bool inside(const std::vector<Vec2>& polygon, Vec2 p) {
    // Convex: p is on the same side of every edge.
    int sign = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % polygon.size()];
        // Its sign tells the side of the edge. For the edge (0, 0) to (2, 0) and p = (1, 1) it is
        // 2 * 1 - 0 * 1 = 2, so positive.
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point on the edge's line counts as inside; rounding could give it either sign.
        if (std::abs(cross) < 1e-3f) {
            continue;
        }
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) {
            return false;
        }
        sign = s;
    }
    return true;
}

// The shoelace formula: the cross products of neighbouring corners add up to twice the signed
// area. A unit square gives 0 + 1 + 1 + 0 = 2, so an area of 1.
double areaOf(const std::vector<Vec2>& polygon) {
    double twice = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % polygon.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(twice) / 2.0;
}

}  // namespace

// Every pixel that bilinear sampling can colour from a visible texel lies within a texel of it.
TEST(VisibleOutlineTest, HoldsEveryVisibleTexelWithItsNeighboursAndLittleElse) {
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        std::function<bool(int, int)> visible;
        // Keeps a needlessly large outline from passing. The single texel needs 3 × 3 = 9 with its
        // margin, and 0.01 of 40 × 40 allows 16.
        double largestShare;  // of the rectangle's area
    };
    const Case cases[] = {
        // An eighth of a disc from the bottom left corner, as a corner controller's half.
        {"wedge", 0, 0, 100, 100,
         [](int x, int y) {
             // Measured from the texel's centre to the bottom left corner (0, 100), since y grows
             // downwards. The wedge covers about π · 98² / 8 = 3771 of 10000, close below its
             // bound of 0.45.
             const double dx = x + 0.5;
             const double dy = 100 - (y + 0.5);
             return std::hypot(dx, dy) < 98 && dy < dx;
         },
         0.45},
        {"one texel", 0, 0, 40, 40, [](int x, int y) { return x == 20 && y == 7; }, 0.01},
        // The rectangle is a cell of a sheet: texels outside it do not count, and the outline
        // stays inside it.
        {"cell of a sheet", 50, 0, 100, 100, [](int x, int) { return x < 60 || x > 95; }, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PicturePixels picture = pictureOf(100, 100, c.visible);
        const std::vector<Vec2> outline = VisibleOutline::around(picture, c.x0, c.y0, c.x1, c.y1);
        // Needed before the checks below, because inside() answers true for an empty polygon.
        ASSERT_GE(outline.size(), 3u);
        EXPECT_LE(outline.size(), static_cast<std::size_t>(VisibleOutline::kCorners));
        for (const Vec2& p : outline) {
            EXPECT_GE(p.x, static_cast<float>(c.x0) - 1e-3f);
            EXPECT_LE(p.x, static_cast<float>(c.x1) + 1e-3f);
            EXPECT_GE(p.y, static_cast<float>(c.y0) - 1e-3f);
            EXPECT_LE(p.y, static_cast<float>(c.y1) + 1e-3f);
        }
        for (int y = c.y0; y < c.y1; ++y) {
            for (int x = c.x0; x < c.x1; ++x) {
                if (!c.visible(x, y)) {
                    continue;
                }
                // Texel (x, y) covers the square up to (x + 1, y + 1); a margin of one texel
                // widens that to (x - 1, y - 1) and (x + 2, y + 2). For (20, 7) this is (19, 6) to
                // (22, 9). Testing the four corners is enough because the polygon is convex.
                for (const Vec2 corner :
                     {Vec2(x - 1, y - 1), Vec2(x + 2, y - 1), Vec2(x - 1, y + 2), Vec2(x + 2, y + 2)}) {
                    // The margin is cut at the rectangle's border, which the outline may not
                    // cross.
                    const Vec2 kept(std::clamp(corner.x, static_cast<float>(c.x0), static_cast<float>(c.x1)),
                                    std::clamp(corner.y, static_cast<float>(c.y0), static_cast<float>(c.y1)));
                    ASSERT_TRUE(inside(outline, kept)) << x << ", " << y;
                }
            }
        }
        EXPECT_LE(areaOf(outline), c.largestShare * (c.x1 - c.x0) * (c.y1 - c.y0));
    }
}

TEST(VisibleOutlineTest, NothingVisibleGivesNoOutline) {
    // Visible from x = 20 on, directly beside the first rectangle, whose right edge is exclusive.
    const PicturePixels picture = pictureOf(30, 30, [](int x, int) { return x >= 20; });
    EXPECT_TRUE(VisibleOutline::around(picture, 0, 0, 20, 30).empty());
    EXPECT_TRUE(VisibleOutline::around(picture, 25, 10, 25, 20).empty()) << "no area";
}
