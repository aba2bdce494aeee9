/*
 * Checks the lengths a curve reports and how its head grows, bends and crosses a wall. Sections
 * are added at the front, so the newest one is the head, and a section's start is its leading end,
 * the tip. The manipulator changes the curve it shares with the test, so the tests drive the
 * manipulator and read the result back from the curve. These tests run on a fixed window and
 * random seed, while the plain length test uses neither.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <numbers>

#include "GeometryTestWindow.h"
#include "model/Curve.h"
#include "model/CurveManipulator.h"
#include "model/RandomSeed.h"
#include "model/SectionCreator.h"

using namespace zeltrix;
using engine::Vec2;

namespace {

// The tip lies at (length, 0) and the tail end at the origin, so the section points along +x.
// Sections built this way overlap in a curve, which is harmless where only lengths and types are
// read.
boost::shared_ptr<Section> sectionOfLength(float length, Section::SectionType type) {
    return boost::make_shared<Section>(Vec2(length, 0), Vec2(0, 0), type);
}

// A curve with one zero-length head at origin heading along direction.
boost::shared_ptr<Curve> curveStartingAt(Vec2 origin, Vec2 direction) {
    auto curve = boost::make_shared<Curve>();
    // The direction is passed explicitly because start and end coincide, so it cannot be derived
    // from the two points.
    curve->addSectionAtFront(boost::make_shared<Section>(origin, origin, direction, Section::SOLID));
    return curve;
}

class CurveManipulatorTest : public GeometryTestWindow {
protected:
    void SetUp() override {
        GeometryTestWindow::SetUp();
        // Reseeded before each test, so any draw from this generator repeats whatever the test
        // order.
        RandomSeed::seedWith(20240611u);
    }
};

}  // namespace

TEST(CurveTest, DistanceToLastDifferentSection) {
    Curve curve;
    // An empty curve has no head to measure from and yields zero.
    EXPECT_FLOAT_EQ(curve.distanceToLastDifSection(), 0.0f);

    // Added tail first; head first this reads solid 3, solid 2, hole 5, solid 4.
    curve.addSectionAtFront(sectionOfLength(4, Section::SOLID));
    curve.addSectionAtFront(sectionOfLength(5, Section::HOLE));
    curve.addSectionAtFront(sectionOfLength(2, Section::SOLID));
    curve.addSectionAtFront(sectionOfLength(3, Section::SOLID));
    // Lengths add up from the head until the type changes: 3 + 2 = 5, stopping before the hole.
    EXPECT_FLOAT_EQ(curve.distanceToLastDifSection(), 5.0f);
    EXPECT_FLOAT_EQ(curve.getHead().getLength(), 3.0f);
    EXPECT_FLOAT_EQ(curve.getTail().getLength(), 4.0f);
    EXPECT_EQ(curve.getPtrHead().get(), &curve.getHead());

    // With no section of another type, the sum runs through to the tail: 4 + 1.5 = 5.5.
    Curve sameType;
    sameType.addSectionAtFront(sectionOfLength(4, Section::HOLE));
    sameType.addSectionAtFront(sectionOfLength(1.5f, Section::HOLE));
    EXPECT_FLOAT_EQ(sameType.distanceToLastDifSection(), 5.5f);

    curve.clearCurve();
    EXPECT_TRUE(curve.isEmpty());
}

TEST_F(CurveManipulatorTest, OnlyAHeadLongerThanTwoUnitsGetsANewSection) {
    struct Case {
        float headLength;
        std::size_t expectedSections;
    };
    // The limit is strict: a head of exactly 2.0 is still extended, while 2.0001 already makes a
    // second section.
    for (const Case c : {Case{1.5f, 1}, Case{2.0f, 1}, Case{2.0001f, 2}, Case{3.0f, 2}}) {
        SCOPED_TRACE(c.headLength);
        auto curve = boost::make_shared<Curve>();
        curve->addSectionAtFront(sectionOfLength(c.headLength, Section::SOLID));
        CurveManipulator manipulator(curve, 10.0f);
        EXPECT_EQ(manipulator.currentHeadSectionReachedThreshold(), c.expectedSections == 2);
        manipulator.expandHeadSectionInDirection(DIRECTION_STRAIGHT, 0.5f);
        EXPECT_EQ(curve->getSections().size(), c.expectedSections);
        // Either way the tip moves on by the distance along the old direction.
        EXPECT_NEAR(curve->getHead().start().x, c.headLength + 0.5f, 1e-5f);
        EXPECT_EQ(curve->getHead().start().y, 0.0f);
    }
}

TEST_F(CurveManipulatorTest, NewSectionStartsAtTheTipWithThePreviousDirection) {
    auto curve = boost::make_shared<Curve>();
    curve->addSectionAtFront(
        boost::make_shared<Section>(Vec2(3, 4), Vec2(0, 0), Section::SOLID));  // length 5
    CurveManipulator manipulator(curve, 10.0f);

    // A zero distance shows the new section before it grows: both ends sit on the old tip, and its
    // direction is that of the old head, (3, 4) / 5 = (0.6, 0.8).
    manipulator.expandHeadSectionInDirection(DIRECTION_STRAIGHT, 0.0f);
    ASSERT_EQ(curve->getSections().size(), 2u);
    const Section& head = curve->getHead();
    EXPECT_EQ(head.start(), Vec2(3, 4));
    EXPECT_EQ(head.end(), Vec2(3, 4));
    EXPECT_FLOAT_EQ(head.getLength(), 0.0f);
    EXPECT_NEAR(head.getOriginalDirection().x, 0.6f, 1e-6f);
    EXPECT_NEAR(head.getOriginalDirection().y, 0.8f, 1e-6f);

    // The head has length zero, below the threshold, so this step stretches it instead of adding a
    // third section. The tip moves from (3, 4) by (0.6, 0.8).
    manipulator.expandHeadSectionInDirection(DIRECTION_STRAIGHT, 1.0f);
    EXPECT_NEAR(curve->getHead().start().x, 3.6f, 1e-5f);
    EXPECT_NEAR(curve->getHead().start().y, 4.8f, 1e-5f);
    EXPECT_EQ(curve->getSections().size(), 2u);
}

TEST_F(CurveManipulatorTest, BendReachesTheQuarterCirclePoint) {
    auto curve = curveStartingAt(Vec2(0, 0), Vec2(1, 0));
    CurveManipulator manipulator(curve, 10.0f);
    // A quarter of the circumference, about 15.7 units. Heading along +x, a left turn circles
    // around (0, 10) and ends at (10, 10); a right turn mirrors this below the axis.
    const float quarter = std::numbers::pi_v<float> * 10.0f / 2.0f;
    const Vec2 left = manipulator.bendMoveDirectionOnCircle(curve->getHead(), quarter, true);
    const Vec2 right = manipulator.bendMoveDirectionOnCircle(curve->getHead(), quarter, false);
    EXPECT_NEAR(left.x, 10.0f, 1e-4f);
    EXPECT_NEAR(left.y, 10.0f, 1e-4f);
    EXPECT_NEAR(right.x, 10.0f, 1e-4f);
    EXPECT_NEAR(right.y, -10.0f, 1e-4f);
    EXPECT_EQ(curve->getHead().start(), Vec2(0, 0));  // unchanged
}

TEST_F(CurveManipulatorTest, QuarterCircleOfSmallStepsTurnsTheTipNinetyDegrees) {
    const float radius = 10.0f;
    const int steps = 300;
    // About 0.052 units per step, so a head takes many steps to pass the two-unit threshold and
    // the curve gets several sections.
    const float step = std::numbers::pi_v<float> * radius / 2.0f / steps;
    struct Case {
        Direction direction;
        float expectedAngle;  // radians, counter-clockwise positive
        float expectedY;
    };
    for (const Case c : {Case{DIRECTION_LEFT, std::numbers::pi_v<float> / 2, radius},
                         Case{DIRECTION_RIGHT, -std::numbers::pi_v<float> / 2, -radius}}) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        auto curve = curveStartingAt(Vec2(100, 100), Vec2(1, 0));
        CurveManipulator manipulator(curve, radius);
        for (int i = 0; i < steps; ++i) {
            manipulator.expandHeadSectionInDirection(c.direction, step);
        }
        // The head is a chord of at most about 2 units, so it lags the tangent by up to
        // about 0.1 rad, and measuring the arc by the chord leaves the tip a little short.
        // Starting each new section from its predecessor's chord would turn only ~45 degrees.
        const float turned = Vec2(1, 0).angleTo(manipulator.currentMoveDirection());
        // A two-unit chord on radius 10 spans about 0.2 rad and lags the tangent at its tip by
        // half of that, hence a tolerance just above 0.1.
        EXPECT_NEAR(turned, c.expectedAngle, 0.12f);
        const Vec2 tip = curve->getHead().start();
        EXPECT_NEAR(tip.x, 100.0f + radius, 0.5f);
        EXPECT_NEAR(tip.y, 100.0f + c.expectedY, 0.5f);
        // An arc of about 15.7 units split at slightly more than 2 units gives about eight
        // sections.
        EXPECT_GT(curve->getSections().size(), 6u);
    }
}

TEST_F(CurveManipulatorTest, WallWrapLeavesAHoleAndAOneUnitHeadInsideTheOppositeWall) {
    // Heading right and slightly up through the right wall (x = 456) at y = 100.
    auto curve = boost::make_shared<Curve>();
    // The head spans (1.6, 1.2), so its length is 2 and its direction (0.8, 0.6).
    curve->addSectionAtFront(
        boost::make_shared<Section>(Vec2(456, 100), Vec2(454.4f, 98.8f), Section::SOLID));
    CurveManipulator manipulator(curve, 10.0f);
    manipulator.createSectionOnOppositeSide(Vec2(456, 100));

    // From the front: the new head, the hole, then the old head that reached the wall.
    ASSERT_EQ(curve->getSections().size(), 3u);
    const Section& head = curve->getHead();
    const Section& hole = *curve->getSections()[1];
    EXPECT_EQ(head.end(), Vec2(25.9f, 100));
    // The tip lies one unit from the entry point along the old direction, although the stored
    // original direction is (1, 0).
    EXPECT_NEAR(head.start().x, 25.9f + 0.8f, 1e-5f);
    EXPECT_NEAR(head.start().y, 100.0f + 0.6f, 1e-5f);
    EXPECT_NEAR(head.getLength(), 1.0f, 1e-5f);
    EXPECT_EQ(head.type(), Section::SOLID);
    EXPECT_EQ(head.getOriginalDirection(), Vec2(1, 0));  // perpendicular to the entry wall
    EXPECT_EQ(hole.type(), Section::HOLE);
    // The hole has no extent: it sits on the entry point, where the new head also ends.
    EXPECT_EQ(hole.start(), Vec2(25.9f, 100));
    EXPECT_FLOAT_EQ(hole.getLength(), 0.0f);
    // The box follows the moved start.
    EXPECT_TRUE(
        head.intersectingWithSection(Section(Vec2(26.5f, 100.4f), Vec2(26.5f, 100.4f), Section::SOLID)));
}
