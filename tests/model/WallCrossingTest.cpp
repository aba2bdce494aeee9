#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "GeometryTestWindow.h"
#include "model/Constants.h"
#include "model/Curve.h"
#include "model/SectionCreator.h"
#include "model/WallCrossing.h"

using namespace zeltrix;
using engine::Vec2;

namespace {

class WallCrossingTest : public GeometryTestWindow {
protected:
    // The crossing for a head moving from previous to next must lie on wall and give a
    // re-entry section at the opposite side.
    void expectUsableCrossing(const Vec2& previous, const Vec2& next, const Section& wall,
                              const Vec2& truePoint) {
        const Vec2 hit = wallCrossingPoint(previous, next, wall);
        const bool horizontal = wall.start().y == wall.end().y;
        if (horizontal) {
            EXPECT_EQ(hit.y, wall.start().y);
        } else {
            EXPECT_EQ(hit.x, wall.start().x);
        }
        EXPECT_GE(hit.x, std::min(wall.start().x, wall.end().x));
        EXPECT_LE(hit.x, std::max(wall.start().x, wall.end().x));
        EXPECT_GE(hit.y, std::min(wall.start().y, wall.end().y));
        EXPECT_LE(hit.y, std::max(wall.start().y, wall.end().y));
        EXPECT_LT(hit.distance(truePoint), 1e-3f);

        const auto reentry = creator_.createSectionOnOppositeSide(hit, Vec2(0, 0), Section::SOLID);
        EXPECT_NE(reentry->end(), Vec2(0, 0));
        EXPECT_NEAR(reentry->getLength(), 0.05f, 1e-4f);
        // The entry point lies 1.9 inside the field, at the hit point's place along the wall.
        const Vec2 e = reentry->end();
        EXPECT_TRUE(e.x >= 24.0f && e.x <= 456.0f && e.y >= 39.0f && e.y <= 281.0f) << e.x << ", " << e.y;
        EXPECT_TRUE(e.x == hit.x || e.y == hit.y);
    }

    Curve curve_;
    SectionCreator creator_{curve_};
};

}  // namespace

TEST_F(WallCrossingTest, RandomCrossingsOfEveryWallAlwaysFindTheWall) {
    const auto& walls = Constants::fieldBoundaries();
    // Outward normal of each wall: bottom, right, top, left.
    const Vec2 outward[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    std::mt19937 random(4242u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int w = 0; w < 4; ++w) {
        SCOPED_TRACE(w);
        const Section& wall = *walls[w];
        for (int i = 0; i < 2000; ++i) {
            // A point along the wall (a tenth of them at a corner), a heading within 85
            // degrees of the outward normal and a step like one frame's travel.
            const float along = i % 10 == 0 ? static_cast<float>(i / 10 % 2) : unit(random);
            const Vec2 onWall = wall.end() + (wall.start() - wall.end()) * along;
            const float angle = (unit(random) * 2.0f - 1.0f) * 85.0f * std::numbers::pi_v<float> / 180.0f;
            const Vec2 heading = outward[w].rotatedAround(Vec2(0, 0), angle);
            const float stepLength = 0.05f + 3.0f * unit(random);
            const float before = unit(random);
            const Vec2 previous = onWall - heading * (stepLength * before);
            const Vec2 next = onWall + heading * (stepLength * (1.0f - before));
            expectUsableCrossing(previous, next, wall, onWall);
        }
    }
}

TEST_F(WallCrossingTest, DegenerateMovesAndTheHeadSectionForm) {
    const auto& walls = Constants::fieldBoundaries();
    const Section& bottom = *walls[0];
    const Section& right = *walls[1];
    // Along the wall, and standing still: the projection of the new tip.
    EXPECT_EQ(wallCrossingPoint(Vec2(100, 38.9f), Vec2(101, 38.9f), bottom), Vec2(101, 39));
    EXPECT_EQ(wallCrossingPoint(Vec2(200, 39.1f), Vec2(200, 39.1f), bottom), Vec2(200, 39));
    // Beyond the wall's end: clamped to the corner.
    EXPECT_EQ(wallCrossingPoint(Vec2(450, 280), Vec2(470, 300), right), Vec2(456, 281));

    // A head section touching the right wall: its segment is the tip's path.
    const Section head(Vec2(456.6f, 120.3f), Vec2(455.0f, 119.1f), Section::SOLID);
    const Vec2 hit = wallCrossingPoint(head, right);
    EXPECT_EQ(hit.x, 456.0f);
    EXPECT_NEAR(hit.y, 119.1f + 1.2f * (1.0f / 1.6f), 1e-4f);
}
