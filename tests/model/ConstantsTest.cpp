/*
 * Pins down the playing field's geometry, the layout for each player, the option formulas and the
 * direction mappings in Constants. The positions are computed from the director's design size,
 * which is shared by the whole process, so each test that needs one sets it first. The walls are
 * kept between calls and rebuilt when that size changes, and the second test checks both sides of
 * that.
 */
#include <gtest/gtest.h>

#include "model/Constants.h"
#include "model/Section.h"
#include "platform/engine/Director.h"

using namespace zeltrix;
using engine::Vec2;

namespace {

// The size stays in force after the test that set it; a new test on positions should not rely on
// what an earlier one left behind.
void setWindow(float width, float height) {
    engine::Director::getInstance()->setDesignResolutionSize(width, height);
}

}  // namespace

TEST(ConstantsTest, FieldIsCentredAndKeepsItsSizeOnEveryWindow) {
    struct Case {
        float height;
        float expectedScale;
    };
    // 3:2, 2:1 and a window lower than the field (19.5:9 is about 221 high).
    for (const Case c :
         {Case{320.0f, 1.0f}, Case{240.0f, 0.75f}, Case{221.0f, 221.0f / 320.0f}, Case{360.0f, 1.125f}}) {
        SCOPED_TRACE(c.height);
        setWindow(480.0f, c.height);
        const float cy = c.height / 2.0f;
        EXPECT_EQ(Constants::screenSize(), engine::Size(480.0f, c.height));
        EXPECT_EQ(Constants::screenCenter(3.0f, -2.0f), Vec2(243.0f, cy - 2.0f));
        EXPECT_EQ(Constants::fieldLowerLeft(), Vec2(24.0f, cy - 121.0f));
        EXPECT_EQ(Constants::fieldLowerRight(), Vec2(456.0f, cy - 121.0f));
        EXPECT_EQ(Constants::fieldUpperLeft(), Vec2(24.0f, cy + 121.0f));
        EXPECT_EQ(Constants::fieldUpperRight(), Vec2(456.0f, cy + 121.0f));
        EXPECT_FLOAT_EQ(Constants::fieldWidth(), 432.0f);
        EXPECT_FLOAT_EQ(Constants::fieldHeight(), 242.0f);
        EXPECT_FLOAT_EQ(Constants::aspectRatioScale(), c.expectedScale);
    }
}

TEST(ConstantsTest, WallsAreBuiltInTheirOrderAndFollowTheDesignSize) {
    setWindow(480.0f, 320.0f);
    const auto& walls = Constants::fieldBoundaries();
    ASSERT_EQ(walls.size(), 4u);
    // For height 320 the centre is 160, hence 160 - 121 = 39 and 160 + 121 = 281. The walls do not
    // run round the field in one turn: top goes left to right and left goes upwards.
    const Vec2 ll(24.0f, 39.0f), lr(456.0f, 39.0f), ul(24.0f, 281.0f), ur(456.0f, 281.0f);
    const Vec2 expected[4][2] = {{ll, lr}, {lr, ur}, {ul, ur}, {ll, ul}};  // bottom, right, top, left
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(walls[i]->start(), expected[i][0]);
        EXPECT_EQ(walls[i]->end(), expected[i][1]);
        EXPECT_EQ(walls[i]->type(), Section::SOLID);
        EXPECT_FLOAT_EQ(walls[i]->getThickness(), 0.15f);
    }
    // Compares addresses, not values, so building equal walls anew on every call would fail.
    const Section* first = walls[0].get();
    EXPECT_EQ(Constants::fieldBoundaries()[0].get(), first) << "the same size keeps the same sections";

    // A replay takes its record's design size: the walls move with the field.
    setWindow(480.0f, 240.0f);
    // The same container is refilled, so a reference to it held across a resize shows the new
    // walls: 240 / 2 - 121 = -1.
    const auto& again = Constants::fieldBoundaries();
    EXPECT_EQ(&again, &walls);
    EXPECT_EQ(again[0]->start(), Vec2(24.0f, -1.0f));
    EXPECT_EQ(Constants::fieldLowerLeft(), Vec2(24.0f, -1.0f));
    setWindow(480.0f, 320.0f);
    EXPECT_EQ(Constants::fieldBoundaries()[0]->start(), ll);
}

TEST(ConstantsTest, PerPlayerLayoutWithFallbackToPlayerOne) {
    setWindow(480.0f, 320.0f);
    struct Case {
        PlayerNumber number;
        engine::Color3B color;
        Vec2 controller;
        Vec2 openView;
        Vec2 closedView;
    };
    // No player has this number; the last row must come out the same as the first.
    const auto outOfRange = static_cast<PlayerNumber>(7);
    // Controllers sit in the window's corners, counter-clockwise from the lower left. The points
    // views lie around the centre (240, 160): player one's is 60 left and 30 below it when open,
    // 10 left and 5 below when closed, and the others mirror that.
    const Case cases[] = {
        {PLAYER_ONE, {0, 255, 0}, {0, 0}, {180, 130}, {230, 155}},
        {PLAYER_TWO, {255, 0, 255}, {480, 0}, {300, 130}, {250, 155}},
        {PLAYER_THREE, {255, 255, 0}, {480, 320}, {300, 190}, {250, 165}},
        {PLAYER_FOUR, {255, 0, 0}, {0, 320}, {180, 190}, {230, 165}},
        {outOfRange, {0, 255, 0}, {0, 0}, {180, 130}, {230, 155}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.number));
        EXPECT_EQ(Constants::colorForPlayer(c.number), c.color);
        EXPECT_EQ(Constants::controllerPositionForPlayer(c.number), c.controller);
        EXPECT_EQ(Constants::pointsViewPositionForPlayer(c.number, true), c.openView);
        EXPECT_EQ(Constants::pointsViewPositionForPlayer(c.number, false), c.closedView);
    }
    const float rotations[] = {0.0f, 270.0f, 180.0f, 90.0f};
    // Each anchor is the view's corner nearest the centre, so a view grows outwards: player one's
    // hangs from its upper right corner.
    const Vec2 anchors[] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(Constants::controllerRotationForPlayer(static_cast<PlayerNumber>(i)), rotations[i]);
        EXPECT_EQ(Constants::pointsViewAnchorForPlayer(static_cast<PlayerNumber>(i)), anchors[i]);
    }
}

TEST(ConstantsTest, SpeedAndRadiusFollowTheOptionValue) {
    // Both formulas are linear in the option, speed 10 + 5 * option and radius 5 + option. Option
    // 5 gives a speed of 35 and option 10 a radius of 15.
    for (unsigned option = 0; option <= 10; ++option) {
        SCOPED_TRACE(option);
        EXPECT_FLOAT_EQ(Constants::playerSpeed(option), 10.0f + 5.0f * static_cast<float>(option));
        EXPECT_FLOAT_EQ(Constants::playerCurveRadius(option), 5.0f + static_cast<float>(option));
    }
    EXPECT_FLOAT_EQ(Constants::playerSpeed(5), 35.0f);
    EXPECT_FLOAT_EQ(Constants::playerCurveRadius(10), 15.0f);
}

TEST(ConstantsTest, DirectionReplaceFunctions) {
    struct Case {
        Direction input, identity, opposite, justCurves;
    };
    // Swapping sides also turns KEEP into STRAIGHT, so applying it twice does not restore KEEP.
    // The curves-only mapping turns STRAIGHT into KEEP and passes both turns through.
    const Case cases[] = {
        {DIRECTION_STRAIGHT, DIRECTION_STRAIGHT, DIRECTION_STRAIGHT, DIRECTION_KEEP},
        {DIRECTION_LEFT, DIRECTION_LEFT, DIRECTION_RIGHT, DIRECTION_LEFT},
        {DIRECTION_RIGHT, DIRECTION_RIGHT, DIRECTION_LEFT, DIRECTION_RIGHT},
        {DIRECTION_KEEP, DIRECTION_KEEP, DIRECTION_STRAIGHT, DIRECTION_KEEP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.input));
        EXPECT_EQ(Constants::replaceDirectionWithIdentity(c.input), c.identity);
        EXPECT_EQ(Constants::replaceDirectionWithOppositeDirection(c.input), c.opposite);
        EXPECT_EQ(Constants::replaceDirectionWithJustCurves(c.input), c.justCurves);
    }
}
