#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <cmath>
#include <vector>

#include "GridTestSupport.h"
#include "ai/LookAhead.h"
#include "ai/MovementManager.h"
#include "model/Curve.h"
#include "model/PlayerList.h"
#include "model/PlayerModel.h"
#include "model/Section.h"
#include "platform/engine/NotificationCenter.h"
#include "powerups/ChangeControlsPowerUp.h"
#include "powerups/JustCurvesPowerUp.h"

namespace zeltrix::test {
namespace {

// A playing player that records every steering command it is given.
class RecordingPlayer : public PlayerModel {
public:
    RecordingPlayer() : PlayerModel(PLAYER_ONE, 36.0f, 10.0f) { changePlayerStateTo(PLAYING); }

    // Records the command before the base class applies the replace function. Under reversed
    // controls, commands therefore holds RIGHT while getMoveDirection() returns LEFT, and tests
    // can check both sides.
    void changeMoveDirectionTo(Direction direction) override {
        commands.push_back(direction);
        PlayerModel::changeMoveDirectionTo(direction);
    }

    std::vector<Direction> commands;
};

// Angles run counter-clockwise from east, and y grows upwards as in centerOf: unit(0) is (1, 0),
// and a small positive angle points slightly up.
engine::Vec2 unit(float radians) {
    return {std::cos(radians), std::sin(radians)};
}

// The head of player: a 2-unit section whose tip is at tip, heading along heading.
void placeHeadOf(PlayerModel& player, engine::Vec2 tip, engine::Vec2 heading) {
    Curve& curve = player.getCurve();
    // Earlier sections are dropped first, so placing the head again in a loop leaves just the new
    // one. Its second point lies behind the tip, which is what gives the section its heading.
    curve.clearCurve();
    curve.addSectionAtFront(
        boost::make_shared<Section>(tip, tip - heading.normalized() * 2.0f, Section::SOLID));
}

class MovementManagerTest : public GridTest {
protected:
    void placeHead(engine::Vec2 tip, engine::Vec2 heading) { placeHeadOf(player_, tip, heading); }
    // The head 40 units from the centre of target, so that the target lies offAngle radians
    // counter-clockwise of the heading.
    void placeHeadSeeing(const FieldIndex& target, float offAngle) {
        const engine::Vec2 toTarget = unit(0.3f);
        placeHead(centerOf(target) - toTarget * 40.0f, unit(0.3f - offAngle));
    }

    RecordingPlayer player_;
};

TEST_F(MovementManagerTest, AfterResetHeadsForTheCentreCell) {
    MovementManager manager(player_);
    EXPECT_EQ(manager.currentTarget(), (FieldIndex{15, 27}));
    EXPECT_EQ(manager.nextTarget(), fallbackField);

    // Left of the centre, heading up: the centre lies to the right.
    placeHead(centerOf({15, 27}) + engine::Vec2{-60.0f, 0.0f}, {0.0f, 1.0f});
    manager.update(1.0f / 60.0f);
    EXPECT_EQ(player_.commands, std::vector<Direction>{DIRECTION_RIGHT});
}

TEST_F(MovementManagerTest, TurnsTowardsTheTargetAndSwapsUnderReversedControls) {
    struct Case {
        const char* name;
        float offAngle;  // target direction, counter-clockwise of the heading
        bool reversed;
        Direction command;
        Direction moveDirection;
    };
    const Case cases[] = {
        {"dead ahead", 0.0f, false, DIRECTION_STRAIGHT, DIRECTION_STRAIGHT},
        {"just inside the straight band, left", 0.095f, false, DIRECTION_STRAIGHT, DIRECTION_STRAIGHT},
        {"just inside the straight band, right", -0.095f, false, DIRECTION_STRAIGHT, DIRECTION_STRAIGHT},
        {"left", 0.11f, false, DIRECTION_LEFT, DIRECTION_LEFT},
        {"right", -0.11f, false, DIRECTION_RIGHT, DIRECTION_RIGHT},
        {"behind on the left", 3.0f, false, DIRECTION_LEFT, DIRECTION_LEFT},
        {"left, reversed", 0.11f, true, DIRECTION_RIGHT, DIRECTION_LEFT},
        {"right, reversed", -0.11f, true, DIRECTION_LEFT, DIRECTION_RIGHT},
        {"ahead, reversed", 0.0f, true, DIRECTION_STRAIGHT, DIRECTION_STRAIGHT},
    };
    const FieldIndex target{12, 20};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player_.commands.clear();
        player_.changeDirectionReplaceFunction(c.reversed ? &Constants::replaceDirectionWithOppositeDirection
                                                          : &Constants::replaceDirectionWithIdentity);
        if (c.reversed) {
            player_.activateInverseControls();
        } else {
            player_.deactivateInverseControls();
        }
        MovementManager manager(player_);
        manager.setCurrentTargetPath({target, {12, 21}, {12, 22}});
        placeHeadSeeing(target, c.offAngle);
        player_.commands.clear();

        manager.update(1.0f / 60.0f);
        EXPECT_EQ(player_.commands, std::vector<Direction>{c.command});
        EXPECT_EQ(player_.getMoveDirection(), c.moveDirection);
        EXPECT_EQ(manager.getTargetIndex(), 0u);
    }
}

// Change-controls and just-curves share the player's one replace function: the one taken
// later overrides the other, and whichever ends first gives back the identity, while the
// reversed-controls flag follows change-controls alone. Steering must follow the function.
TEST_F(MovementManagerTest, SteersByTheControlsInForceWhenReversedAndTurningOnlyOverlap) {
    enum Step { ReverseOn, ReverseOff, TurnOnlyOn, TurnOnlyOff };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"reversed", {ReverseOn}},
        {"turning only", {TurnOnlyOn}},
        {"reversed, then turning only", {ReverseOn, TurnOnlyOn}},
        {"turning only, then reversed", {TurnOnlyOn, ReverseOn}},
        {"both, turning only ends first", {ReverseOn, TurnOnlyOn, TurnOnlyOff}},
        {"both, reversed ends first", {ReverseOn, TurnOnlyOn, ReverseOff}},
        {"both the other way, turning only ends first", {TurnOnlyOn, ReverseOn, TurnOnlyOff}},
        {"both the other way, reversed ends first", {TurnOnlyOn, ReverseOn, ReverseOff}},
    };
    struct Target {
        float offAngle;
        Direction move;
    };
    const Target targets[] = {{0.6f, DIRECTION_LEFT}, {-0.6f, DIRECTION_RIGHT}};
    const PowerUp::Bounds noBounds;
    for (const bool withLookAhead : {false, true}) {
        for (const Case& c : cases) {
            for (const Target& target : targets) {
                SCOPED_TRACE(std::string(c.name) + (withLookAhead ? ", hard" : ", easy") +
                             (target.move == DIRECTION_LEFT ? ", target left" : ", target right"));
                engine::NotificationCenter::resetInstance();
                auto steered = boost::make_shared<RecordingPlayer>();
                const PlayerList everyone{steered};
                auto reverse = boost::make_shared<ChangeControlsPowerUp>(engine::Vec2(), noBounds);
                auto turnOnly = boost::make_shared<JustCurvesPowerUp>(engine::Vec2(), noBounds);
                for (const Step step : c.steps) {
                    switch (step) {
                        case ReverseOn:
                            reverse->activateWithPlayers(everyone);
                            break;
                        case ReverseOff:
                            reverse->deactivate();
                            break;
                        case TurnOnlyOn:
                            turnOnly->activateWithPlayers(everyone);
                            break;
                        case TurnOnlyOff:
                            turnOnly->deactivate();
                            break;
                    }
                }
                MovementManager manager(*steered);
                if (withLookAhead) {
                    manager.useLookAhead(std::make_unique<LookAhead>(*grid_));
                }
                const FieldIndex goal{12, 20};
                manager.setCurrentTargetPath({goal, {12, 21}, {12, 22}});
                placeHeadOf(*steered, centerOf(goal) - unit(0.3f) * 40.0f, unit(0.3f - target.offAngle));
                manager.update(1.0f / 60.0f);
                EXPECT_EQ(steered->getMoveDirection(), target.move);
            }
        }
    }
}

TEST_F(MovementManagerTest, TurningOnlyWeavesTowardsATargetAheadInsteadOfCircling) {
    // Turning left when turning only begins, the target a little to the right, inside the
    // straight band: a straight command would keep the left turn.
    for (const bool withLookAhead : {false, true}) {
        SCOPED_TRACE(withLookAhead ? "hard" : "easy");
        player_.changeDirectionReplaceFunction(&Constants::replaceDirectionWithIdentity);
        player_.changeMoveDirectionTo(DIRECTION_LEFT);
        player_.changeDirectionReplaceFunction(&Constants::replaceDirectionWithJustCurves);
        MovementManager manager(player_);
        if (withLookAhead) {
            manager.useLookAhead(std::make_unique<LookAhead>(*grid_));
        }
        const FieldIndex target{12, 20};
        manager.setCurrentTargetPath({target, {12, 21}, {12, 22}});
        placeHeadSeeing(target, -0.05f);
        manager.update(1.0f / 60.0f);
        EXPECT_EQ(player_.getMoveDirection(), DIRECTION_RIGHT);
    }
}

TEST_F(MovementManagerTest, PathsOfOneOrNoEntryMakeForTheFallbackCell) {
    const std::vector<std::vector<FieldIndex>> paths = {{}, {{20, 40}}};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.size());
        MovementManager manager(player_);
        manager.setCurrentTargetPath(path);
        EXPECT_EQ(manager.currentTarget(), fallbackField);
        // (10, 10) lies straight above the tip, (20, 40) below and to the right.
        placeHead(centerOf(fallbackField) + engine::Vec2{0.0f, -40.0f}, {1.0f, 0.0f});
        player_.commands.clear();
        manager.update(1.0f / 60.0f);
        EXPECT_EQ(player_.commands, std::vector<Direction>{DIRECTION_LEFT});
        EXPECT_EQ(manager.getTargetIndex(), 0u);
    }
}

TEST_F(MovementManagerTest, GoesStraightOnceCloseToTheFallbackCell) {
    struct Case {
        float distance;
        std::vector<Direction> commands;
    };
    // Heading up with the cell's centre to the right: a right turn, then straight when near.
    const Case cases[] = {
        {3.0f, {DIRECTION_RIGHT, DIRECTION_STRAIGHT}},
        {4.9f, {DIRECTION_RIGHT, DIRECTION_STRAIGHT}},
        {6.0f, {DIRECTION_RIGHT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        MovementManager manager(player_);
        manager.setCurrentTargetPath({});
        placeHead(centerOf(fallbackField) + engine::Vec2{-c.distance, 0.0f}, {0.0f, 1.0f});
        player_.commands.clear();
        manager.update(1.0f / 60.0f);
        EXPECT_EQ(player_.commands, c.commands);
    }
}

TEST_F(MovementManagerTest, MovesOnOnceTheTipHasPassedTheTargetAlongThePath) {
    struct Case {
        const char* name;
        std::vector<FieldIndex> path;
        engine::Vec2 tipOffset;  // from the first entry's centre
        std::uint32_t index;
        FieldIndex target;
    };
    const FieldIndex a{15, 20};
    const Case cases[] = {
        // 12 units above the cell, never inside it, yet past it along the path.
        {"beside and past", {a, {15, 21}, {15, 22}}, {2.0f, 12.0f}, 1, {15, 21}},
        {"level with it", {a, {15, 21}, {15, 22}}, {0.0f, 12.0f}, 1, {15, 21}},
        {"beside, not yet past", {a, {15, 21}, {15, 22}}, {-2.0f, 12.0f}, 0, a},
        {"still before it", {a, {15, 21}, {15, 22}}, {-20.0f, 0.0f}, 0, a},
        {"past the last steered entry", {a, {15, 21}}, {2.0f, 12.0f}, 1, fallbackField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovementManager manager(player_);
        manager.setCurrentTargetPath(c.path);
        placeHead(centerOf(a) + c.tipOffset, {1.0f, 0.0f});
        manager.update(1.0f / 60.0f);
        EXPECT_EQ(manager.getTargetIndex(), c.index);
        EXPECT_EQ(manager.currentTarget(), c.target);
    }
}

TEST_F(MovementManagerTest, AResultForAReplacedPlanIsRefused) {
    MovementManager manager(player_);
    const std::uint64_t before = manager.planVersion();
    EXPECT_TRUE(manager.setCurrentTargetPathIfVersion({{3, 3}, {3, 4}}, before));
    EXPECT_EQ(manager.currentTarget(), (FieldIndex{3, 3}));

    const std::uint64_t started = manager.planVersion();
    manager.resetMovementManager();
    EXPECT_FALSE(manager.setCurrentTargetPathIfVersion({{5, 5}, {5, 6}}, started));
    EXPECT_EQ(manager.getPath(), (std::vector<FieldIndex>{{15, 27}, {7, 13}}));
}

}  // namespace
}  // namespace zeltrix::test
