/*
 * Pins down the 2D vector's arithmetic and its conventions: angles are in radians and grow
 * counter-clockwise, and cases without an answer give the zero vector.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/engine/Vec2.h"

using engine::Vec2;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Results that pass through a rounded pi or a division are not exact, so they are compared within
// this margin.
constexpr float kTolerance = 1e-5f;
}  // namespace

TEST(Vec2, LengthDistanceAndDot) {
    EXPECT_FLOAT_EQ(Vec2(3, 4).length(), 5.0f);
    EXPECT_FLOAT_EQ(Vec2(1, 1).distance(Vec2(4, 5)), 5.0f);
    EXPECT_FLOAT_EQ(Vec2(1, 2).dot(Vec2(3, -4)), -5.0f);
    EXPECT_FLOAT_EQ(Vec2(1, 0).cross(Vec2(0, 1)), 1.0f);
}

TEST(Vec2, NormalisingTheZeroVectorGivesZero) {
    EXPECT_EQ(Vec2().normalized(), Vec2());
    const Vec2 n = Vec2(0, -7).normalized();
    EXPECT_FLOAT_EQ(n.x, 0.0f);
    EXPECT_FLOAT_EQ(n.y, -1.0f);
}

TEST(Vec2, PositiveRotationTurnsCounterClockwiseAboutThePivot) {
    // Relative to the pivot the point is (1, 0); a quarter turn makes it (0, 1), and adding the
    // pivot back gives (1, 2).
    const Vec2 r = Vec2(2, 1).rotatedAround(Vec2(1, 1), kPi / 2);
    EXPECT_NEAR(r.x, 1.0f, kTolerance);
    EXPECT_NEAR(r.y, 2.0f, kTolerance);
}

TEST(Vec2, SignedAngleLiesInHalfOpenRangeAndIsPositiveCounterClockwise) {
    struct Case {
        Vec2 from, to;
        float expected;
    };
    // A half turn must give +pi even with y = -0.0f, where atan2 alone would give -pi.
    const Case cases[] = {
        {{1, 0}, {0, 1}, kPi / 2},  {{1, 0}, {0, -1}, -kPi / 2}, {{1, 0}, {-1, 0}, kPi},
        {{1, 0}, {-1, -0.0f}, kPi}, {{0, 1}, {0, 1}, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.from.angleTo(c.to), c.expected, kTolerance) << c.to.x << "," << c.to.y;
    }
}

TEST(Vec2, LineIntersectionIsOriginWhenParallelOrDegenerate) {
    const Vec2 hit = Vec2::lineIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0});
    EXPECT_NEAR(hit.x, 1.0f, kTolerance);
    EXPECT_NEAR(hit.y, 1.0f, kTolerance);
    EXPECT_EQ(Vec2::lineIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}), Vec2());
    // Two equal points give no direction, hence no line.
    EXPECT_EQ(Vec2::lineIntersection({1, 1}, {1, 1}, {0, 2}, {2, 0}), Vec2());
    // Lines, not segments: the crossing may lie beyond both pairs of points.
    const Vec2 far = Vec2::lineIntersection({0, 0}, {1, 0}, {5, 1}, {5, 2});
    EXPECT_NEAR(far.x, 5.0f, kTolerance);
    EXPECT_NEAR(far.y, 0.0f, kTolerance);
}
