/*
 * Tests the geometry behind collisions, from tolerant float comparison through a section's derived
 * box to the separating axis test on two boxes. A section is a thick line from end to start whose
 * normals and corners are cached, so they must be refreshed after a point is moved. Boxes count as
 * intersecting unless some edge direction of either one shows a gap larger than one epsilon. A
 * quicker variant first rejects sections whose starts are too far apart, which suits short pieces
 * but not long walls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/FloatComparison.h"
#include "model/Section.h"
#include "model/SeperatedAxisCollision.h"

using namespace zeltrix;
using engine::Vec2;

namespace {

// This is 2^-23, the distance from 1 to the next larger float, so the cases near 1 can be stated
// exactly.
constexpr float kEps = 1.1920928955078125e-7f;

Section horizontal(float x0, float x1, float y, float thickness = 3.5f,
                   Section::SectionType type = Section::SOLID) {
    // The start comes first in the constructor, so x1 is the start and the section points towards
    // +x when x1 is larger.
    return Section(Vec2(x1, y), Vec2(x0, y), type, thickness);
}

}  // namespace

TEST(FloatComparisonTest, AbsoluteToleranceOfOneEpsilon) {
    struct Case {
        float a, b;
        bool equal, lessEqual, greaterEqual;
    };
    const Case cases[] = {
        {1.0f, 1.0f, true, true, true},
        {1.0f + kEps, 1.0f, true, true, true},        // exactly epsilon apart
        {1.0f, 1.0f + 2 * kEps, false, true, false},  // beyond it
        {3.0f, 2.0f, false, false, true},
        {0.0f, kEps, true, true, true},
        {0.0f, 1.5f * kEps, false, true, false},
        // Absolute, not relative: neighbouring floats near 1000 are far more than epsilon apart.
        {1000.0f, std::nextafter(1000.0f, 2000.0f), false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(floatEqual(c.a, c.b), c.equal);
        // The tolerance also widens the ordered comparisons: 1 + epsilon counts as less than or
        // equal to 1.
        EXPECT_EQ(floatLessEqual(c.a, c.b), c.lessEqual);
        EXPECT_EQ(floatGreaterEqual(c.a, c.b), c.greaterEqual);
    }
}

TEST(SectionTest, DerivedGeometryOfAConstructedSection) {
    // From end (0, 0) to start (10, 0), thickness 2: direction +x, first normal +y.
    const Section s(Vec2(10, 0), Vec2(0, 0), Section::SOLID, 2.0f);
    EXPECT_EQ(s.getDirection(), Vec2(1, 0));
    EXPECT_EQ(s.getOriginalDirection(), Vec2(1, 0));
    EXPECT_FLOAT_EQ(s.getLength(), 10.0f);
    EXPECT_EQ(s.getNormals()[0], Vec2(0, 1));
    EXPECT_EQ(s.getNormals()[1], Vec2(0, -1));
    const Rectangle& box = s.getBoundingBox();
    // The corners go round the box from the start: each endpoint is shifted by half the thickness,
    // here 1, along a normal. Start (10, 0) gives (10, -1) and (10, 1), the first and last
    // corners.
    EXPECT_EQ(box[0], Vec2(10, -1));
    EXPECT_EQ(box[1], Vec2(0, -1));
    EXPECT_EQ(box[2], Vec2(0, 1));
    EXPECT_EQ(box[3], Vec2(10, 1));

    // A zero-length section cannot derive a direction from its points, so this constructor takes
    // one. The thickness is left at its default.
    const Section withDirection(Vec2(1, 1), Vec2(1, 1), Vec2(0, -1), Section::HOLE);
    EXPECT_EQ(withDirection.getOriginalDirection(), Vec2(0, -1));
    EXPECT_FLOAT_EQ(withDirection.getThickness(), 3.5f);
    EXPECT_EQ(withDirection.type(), Section::HOLE);
}

// Without a direction the normals are zero, so shifting by half the thickness moves nothing and
// the box shrinks to one point.
TEST(SectionTest, ZeroLengthSectionCollapsesToItsStart) {
    const Section point(Vec2(3, 4), Vec2(3, 4), Section::SOLID);
    EXPECT_EQ(point.getDirection(), Vec2(0, 0));
    EXPECT_EQ(point.getNormals()[0], Vec2(0, 0));
    EXPECT_EQ(point.getNormals()[1], Vec2(0, 0));
    for (const Vec2& corner : point.getBoundingBox().corners) {
        EXPECT_EQ(corner, Vec2(3, 4));
    }
}

TEST(SectionTest, MovedPointsTakeEffectAfterRefresh) {
    Section s(Vec2(1, 0), Vec2(0, 0), Section::SOLID, 2.0f);
    // A point at x = 5 lies outside the section while it ends at x = 1, and inside once it reaches
    // x = 10.
    const Section probe(Vec2(5, 0.5f), Vec2(5, 0.5f), Section::SOLID);
    // This writes through a reference, so the cached normals and box do not notice the change.
    s.start() = Vec2(10, 0);
    EXPECT_FALSE(probe.intersectingWithSection(s));  // box still at the old point
    s.refreshNormalsAndBoundingBox();
    EXPECT_TRUE(probe.intersectingWithSection(s));
    EXPECT_EQ(s.getOriginalDirection(), Vec2(1, 0));
}

TEST(SeperatedAxisCollisionTest, IntersectionCases) {
    struct Case {
        const char* name;
        Section a, b;
        bool expected;
    };
    // A's top edge is y = 1; B (centre y = 2) has half thickness 1 - d, so the gap is d.
    const Section a = horizontal(0, 10, 0, 2.0f);
    // Touching counts as intersecting. A thickness of 2 - 2 epsilon puts B's lower edge at 2 - (1
    // - epsilon) = 1 + epsilon, still within tolerance of A's edge at 1. At the default thickness
    // two parallels meet when 1.75 + 1.75 = 3.5 apart. Two points have only zero axes, so nothing
    // can separate them and they intersect however far apart they are.
    const Case cases[] = {
        {"crossing", Section(Vec2(5, 5), Vec2(5, -5), Section::SOLID), horizontal(0, 10, 0), true},
        {"diagonal crossing", Section(Vec2(10, 10), Vec2(0, 0), Section::SOLID),
         Section(Vec2(0, 10), Vec2(10, 0), Section::SOLID), true},
        {"end to end", horizontal(0, 10, 0), horizontal(10, 20, 0), true},
        {"gap along the line", horizontal(0, 10, 0, 2.0f), horizontal(10.01f, 20, 0, 2.0f), false},
        {"side by side sharing an edge", a, horizontal(0, 10, 2, 2.0f), true},
        {"gap of epsilon", a, horizontal(0, 10, 2, 2.0f - 2 * kEps), true},
        {"gap of two epsilon", a, horizontal(0, 10, 2, 2.0f - 4 * kEps), false},
        {"parallel at combined half thicknesses", horizontal(0, 10, 0), horizontal(3, 12, 3.5f), true},
        {"parallel a little further", horizontal(0, 10, 0), horizontal(3, 12, 3.6f), false},
        {"corners touching", a, Section(Vec2(12, 3), Vec2(10, 1), Section::SOLID, 0.0f), true},
        {"corners apart", a, Section(Vec2(12, 3), Vec2(11, 2), Section::SOLID, 0.0f), false},
        {"hole like solid", horizontal(0, 10, 0, 3.5f, Section::HOLE), horizontal(5, 15, 1), true},
        {"point inside", Section(Vec2(5, 0.5f), Vec2(5, 0.5f), Section::SOLID), a, true},
        {"point on the edge", Section(Vec2(5, 1), Vec2(5, 1), Section::SOLID), a, true},
        {"point outside", Section(Vec2(5, 1.01f), Vec2(5, 1.01f), Section::SOLID), a, false},
        {"two far points", Section(Vec2(0, 0), Vec2(0, 0), Section::SOLID),
         Section(Vec2(100, 50), Vec2(100, 50), Section::SOLID), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.intersectingWithSection(c.b), c.expected);
        // Swapping the sections must not change the answer, although each box contributes its own
        // axes.
        EXPECT_EQ(c.b.intersectingWithSection(c.a), c.expected);
    }
}

TEST(SeperatedAxisCollisionTest, ZeroAxesSeparateNothing) {
    const Section point(Vec2(50, 50), Vec2(50, 50), Section::SOLID);
    const Section far = horizontal(0, 10, 0);
    // One way round the point has no axes; the other way tests the point against far's box.
    EXPECT_TRUE(SeperatedAxisCollision::rectIntersect(point.getBoundingBox(), far.getBoundingBox()));
    EXPECT_FALSE(SeperatedAxisCollision::rectIntersect(far.getBoundingBox(), point.getBoundingBox()));
    // The full test needs both directions to overlap, so the gap found along far's axes decides.
    EXPECT_FALSE(SeperatedAxisCollision::intersect(point.getBoundingBox(), far.getBoundingBox()));
    for (const Vec2& axis : SeperatedAxisCollision::normalizedAxisForRect(point.getBoundingBox())) {
        EXPECT_EQ(axis, Vec2(0, 0));
    }
}

TEST(SeperatedAxisCollisionTest, AxesAndProjections) {
    const Section s = horizontal(0, 10, 0, 2.0f);  // corners (10,-1) (0,-1) (0,1) (10,1)
    const auto axes = SeperatedAxisCollision::normalizedAxisForRect(s.getBoundingBox());
    // Each axis is the normalized edge from one corner to the next, wrapping at the end: (0, -1) -
    // (10, -1) is (-10, 0), which becomes (-1, 0).
    EXPECT_EQ(axes[0], Vec2(-1, 0));
    EXPECT_EQ(axes[1], Vec2(0, 1));
    EXPECT_EQ(axes[2], Vec2(1, 0));
    EXPECT_EQ(axes[3], Vec2(0, -1));
    const auto projected =
        SeperatedAxisCollision::calculateAllProjectedPoints(s.getBoundingBox(), Vec2(1, 0));
    // Projecting on the x axis leaves each corner's x, in corner order and unsorted. The outer
    // parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(projected, (std::array<float, 4>{10, 0, 0, 10}));
}

TEST(SectionTest, FastTestRejectsStartsMoreThanFourUnitsApart) {
    // A wall whose start is far from the curve section that overlaps it.
    const Section wall(Vec2(0, 0), Vec2(400, 0), Section::SOLID, 0.15f);
    const Section onWall(Vec2(200, 0), Vec2(198, 0), Section::SOLID);
    EXPECT_TRUE(onWall.intersectingWithSection(wall));
    // The boxes overlap, but the starts are 200 apart, so the quick variant answers no without
    // looking at them. Long walls therefore need the full test.
    EXPECT_FALSE(onWall.fastIntersectingWithSection(wall));
    EXPECT_FALSE(wall.fastIntersectingWithSection(onWall));

    // Starts exactly 4 apart still get the exact test.
    const Section head(Vec2(0, 0), Vec2(-2, 0), Section::SOLID);
    const Section overlapping(Vec2(4, 0), Vec2(-1, 0), Section::SOLID);
    const Section beside(Vec2(0, 4), Vec2(-2, 4), Section::SOLID);
    EXPECT_TRUE(head.fastIntersectingWithSection(overlapping));
    // Also exactly 4 apart, but sideways: the half thicknesses add up to 3.5, which leaves a gap
    // of 0.5 for the exact test to find.
    EXPECT_FALSE(head.fastIntersectingWithSection(beside));
    // Nearly the same overlap as above, yet rejected because the starts are just over 4 apart.
    EXPECT_FALSE(head.fastIntersectingWithSection(Section(Vec2(4.001f, 0), Vec2(-1, 0), Section::SOLID)));
}
