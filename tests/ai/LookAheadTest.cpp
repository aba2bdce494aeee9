#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <vector>

#include "GridTestSupport.h"
#include "ai/LookAhead.h"
#include "ai/MovementManager.h"
#include "model/Curve.h"
#include "model/PlayerModel.h"
#include "model/Section.h"

namespace zeltrix::test {
namespace {

// Radius 10: the look reaches 25 units.
class LookAheadTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        player_.changePlayerStateTo(PlayerModel::PLAYING);
    }
    // The head's tip at the centre of cell, heading along heading.
    void placeHead(const FieldIndex& at, engine::Vec2 heading) {
        const engine::Vec2 tip = centerOf(at);
        Curve& curve = player_.getCurve();
        curve.clearCurve();
        curve.addSectionAtFront(
            boost::make_shared<Section>(tip, tip - heading.normalized() * 2.0f, Section::SOLID));
        look_.noteTip(tip);
    }
    void block(const std::vector<FieldIndex>& cells) {
        for (const FieldIndex& at : cells) {
            cell(at.first, at.second).state = FIELD_BLOCKED;
        }
    }

    PlayerModel player_{PLAYER_ONE, 35.0f, 10.0f};
    LookAhead look_{*Grid::sharedGrid()};
    const engine::Vec2 east_{1.0f, 0.0f};
    const std::vector<Direction> allMoves_{DIRECTION_STRAIGHT, DIRECTION_LEFT, DIRECTION_RIGHT};
};

TEST_F(LookAheadTest, RefusesATurnIntoATrail) {
    // Heading east from (15, 20): a left turn runs up into this short trail within 16 units,
    // straight on and right stay clear.
    placeHead({15, 20}, east_);
    block({{13, 21}, {13, 22}, {14, 21}, {14, 22}});
    EXPECT_LT(look_.clearDistance(player_, DIRECTION_LEFT), 16.0f);
    EXPECT_EQ(look_.clearDistance(player_, DIRECTION_STRAIGHT), 25.0f);
    EXPECT_EQ(look_.clearDistance(player_, DIRECTION_RIGHT), 25.0f);
    EXPECT_EQ(look_.choose(player_, DIRECTION_LEFT, allMoves_), DIRECTION_STRAIGHT);
    EXPECT_EQ(look_.choose(player_, DIRECTION_RIGHT, allMoves_), DIRECTION_RIGHT);

    // The movement manager with the look-ahead refuses the turn its path asks for; without it,
    // it turns into the trail.
    for (const bool withLookAhead : {false, true}) {
        MovementManager manager(player_);
        if (withLookAhead) {
            manager.useLookAhead(std::make_unique<LookAhead>(*grid_));
        }
        manager.setCurrentTargetPath({{11, 22}, {10, 22}, {9, 22}});
        player_.changeMoveDirectionTo(DIRECTION_STRAIGHT);
        manager.update(1.0f / 60.0f);
        EXPECT_EQ(player_.getMoveDirection(), withLookAhead ? DIRECTION_STRAIGHT : DIRECTION_LEFT);
    }
}

TEST_F(LookAheadTest, ChoosesTheClearMoveNearestTheWantedOne) {
    struct Case {
        const char* name;
        std::vector<FieldIndex> trail;
        Direction wanted;
        std::vector<Direction> moves;
        Direction chosen;
    };
    // A trail straight across the way 12 units ahead.
    std::vector<FieldIndex> across;
    for (int row = 9; row <= 21; ++row) {
        across.emplace_back(row, 22);
    }
    const Case cases[] = {
        {"open field: as wanted", {}, DIRECTION_RIGHT, allMoves_, DIRECTION_RIGHT},
        {"trail across: straight gives way to a turn", across, DIRECTION_STRAIGHT, allMoves_, DIRECTION_LEFT},
        {"trail across and only turns right",
         across,
         DIRECTION_STRAIGHT,
         {DIRECTION_STRAIGHT, DIRECTION_RIGHT},
         DIRECTION_RIGHT},
        // Everything is blocked somewhere: the move that gets farthest.
        {"boxed in: the farthest",
         {{15, 22}, {13, 21}, {16, 20}, {16, 21}},
         DIRECTION_LEFT,
         allMoves_,
         DIRECTION_LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        placeHead({15, 20}, east_);
        block(c.trail);
        EXPECT_EQ(look_.choose(player_, c.wanted, c.moves), c.chosen);
    }
}

TEST_F(LookAheadTest, CountsWallsAndOtherHeadsButNotItsOwnFreshTrail) {
    // Its own way: the tip crawled east along row 15 up to (15, 20), stamping the grid.
    for (float x = -40.0f; x <= 0.0f; x += 0.5f) {
        const engine::Vec2 tip = centerOf({15, 20}) + engine::Vec2(x, 0.0f);
        grid_->updateGridWithHead(boost::make_shared<Section>(tip, tip - east_, Section::SOLID));
        look_.noteTip(tip);
    }
    placeHead({15, 20}, east_);
    EXPECT_EQ(look_.clearDistance(player_, DIRECTION_STRAIGHT), 25.0f);

    // Another head coming the other way along the same row.
    grid_->noteHead(PLAYER_TWO, centerOf({15, 26}), {-1.0f, 0.0f});
    EXPECT_LT(look_.clearDistance(player_, DIRECTION_STRAIGHT), 25.0f);
    EXPECT_EQ(look_.clearDistance(player_, DIRECTION_RIGHT), 25.0f);
    grid_->forgetHead(PLAYER_TWO);

    // Near the right wall: closed it is an obstacle, open or invincible it is not.
    placeHead({15, 50}, east_);
    EXPECT_LT(look_.clearDistance(player_, DIRECTION_STRAIGHT), 25.0f);
    player_.enableBreakingThroughWalls();
    EXPECT_EQ(look_.clearDistance(player_, DIRECTION_STRAIGHT), 25.0f);
    player_.disableBreakingThroughWalls();
    player_.enableInvincible();
    EXPECT_EQ(look_.clearDistance(player_, DIRECTION_STRAIGHT), 25.0f);
}

}  // namespace
}  // namespace zeltrix::test
