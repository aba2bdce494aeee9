/*
 * Pins how a player steers, speeds up, resets, hits curves and walls, wraps through walls and
 * marks the grid. Collision tests build curves from explicit points, so each hit follows from
 * known coordinates, with the bottom wall at y = 39 and the top wall at y = 281. The hit checks do
 * more than answer: they can post events and, when a head wraps, add sections to its curve. That
 * is why looped cases clear the recorder and build new players before checking again.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "MatchTestSupport.h"
#include "model/Constants.h"
#include "model/Grid.h"
#include "model/PlayerList.h"
#include "model/PlayerModel.h"
#include "model/RandomSeed.h"

namespace zeltrix::test {
namespace {

using engine::Vec2;

class PlayerModelTest : public MatchTest {};

// A player whose curve is a single section from `end` to `start`.
boost::shared_ptr<PlayerModel> headOnly(Vec2 start, Vec2 end, Section::SectionType type = Section::SOLID) {
    // curveThrough() wants its points tail first, so the end comes before the start.
    return playingPlayer(PLAYER_ONE, curveThrough({end, start}, {type}));
}

struct SteeringCase {
    const char* name;
    PlayerModel::DirectionReplaceFunction function;
    Direction before;
    Direction command;
    Direction expected;
};

TEST_F(PlayerModelTest, SteeringCommandsPassThroughTheReplaceFunction) {
    const SteeringCase cases[] = {
        {"identity turns left", &Constants::replaceDirectionWithIdentity, DIRECTION_STRAIGHT, DIRECTION_LEFT,
         DIRECTION_LEFT},
        {"identity keep keeps", &Constants::replaceDirectionWithIdentity, DIRECTION_RIGHT, DIRECTION_KEEP,
         DIRECTION_RIGHT},
        {"opposite left turns right", &Constants::replaceDirectionWithOppositeDirection, DIRECTION_STRAIGHT,
         DIRECTION_LEFT, DIRECTION_RIGHT},
        {"opposite keep goes straight", &Constants::replaceDirectionWithOppositeDirection, DIRECTION_LEFT,
         DIRECTION_KEEP, DIRECTION_STRAIGHT},
        {"just curves ignores straight", &Constants::replaceDirectionWithJustCurves, DIRECTION_LEFT,
         DIRECTION_STRAIGHT, DIRECTION_LEFT},
        {"just curves turns right", &Constants::replaceDirectionWithJustCurves, DIRECTION_LEFT,
         DIRECTION_RIGHT, DIRECTION_RIGHT},
    };
    for (const auto& c : cases) {
        PlayerModel player(PLAYER_TWO, 35.0f, 10.0f);
        // Set before the replace function under test is installed, so that function acts only on
        // the command below and not on the starting direction.
        player.changeMoveDirectionTo(c.before);
        player.changeDirectionReplaceFunction(c.function);
        player.changeMoveDirectionTo(c.command);
        EXPECT_EQ(player.getMoveDirection(), c.expected) << c.name;
    }
}

TEST_F(PlayerModelTest, SpeedUpsCompoundAndResetRestoresTheDefaultInOneStep) {
    PlayerModel player(PLAYER_ONE, 35.0f, 10.0f);
    player.resetPlayer({100, 100});
    player.increasePlayerSpeedBy(Constants::playerSpeedUpFactor());
    player.increasePlayerSpeedBy(Constants::playerSpeedUpFactor());
    // The factors multiply: 3.24 is 1.8 * 1.8, so 35 becomes 113.4. Adding 80 percent of the
    // default each time would give only 91.
    EXPECT_NEAR(player.getSpeed(), 35.0f * 3.24f, 1e-3f);

    // The head moves by speed x time: a fresh 0.005-unit stub grows by exactly that.
    player.update(0.01f);
    EXPECT_NEAR(player.getCurve().getHead().getLength(), 0.005f + 35.0f * 3.24f * 0.01f, 1e-4f);

    // One call undoes both speed-ups; dividing by a single factor would leave 63.
    player.resetPlayerSpeed();
    EXPECT_FLOAT_EQ(player.getSpeed(), 35.0f);
}

TEST_F(PlayerModelTest, AWaitingPlayerNeitherMovesNorGainsPoints) {
    PlayerModel player(PLAYER_ONE, 35.0f, 10.0f);
    player.resetPlayer({100, 100});
    const Vec2 tip = player.getCurve().getHead().start();
    player.changePlayerStateTo(PlayerModel::WAITING);
    // Half a second at speed 35 would carry a playing head 17.5 units, so an unmoved tip can't be
    // a matter of rounding.
    player.update(0.5f);
    player.addPointIfPlaying();
    EXPECT_EQ(player.getCurve().getHead().start(), tip);
    EXPECT_EQ(player.getPoints(), 0u);

    player.changePlayerStateTo(PlayerModel::PLAYING);
    player.addPointIfPlaying();
    EXPECT_EQ(player.getPoints(), 1u);
}

TEST_F(PlayerModelTest, ANewPlayerWithAnEmptyCurveHitsNothing) {
    auto player = boost::make_shared<PlayerModel>(PLAYER_ONE, 35.0f, 10.0f);
    // PLAYING is set so that the waiting state can't be what keeps the player from hitting. It
    // never went through resetPlayer(), so its curve has no head, and the update and each hit
    // check have to cope with that.
    player->changePlayerStateTo(PlayerModel::PLAYING);
    player->update(0.1f);
    auto other = headOnly({200, 159}, {200, 155});
    EXPECT_FALSE(player->wasHitBySelf());
    EXPECT_FALSE(player->wasHitByOtherPlayer(*other));
    EXPECT_FALSE(other->wasHitByOtherPlayer(*player));
    EXPECT_FALSE(player->isHittingFieldSide(Constants::fieldBoundaries()));
}

TEST_F(PlayerModelTest, ResetPlayerRestoresEveryStateAndStartsAStubTowardsTheWindowRegion) {
    PlayerModel player(PLAYER_THREE, 35.0f, 10.0f);
    // The states are moved away from their defaults first, otherwise the checks after the reset
    // could pass without it doing anything. The extra section serves the same end for the old
    // curve, which must be gone afterwards.
    player.changePlayerStateTo(PlayerModel::PLAYING);
    player.addPointIfPlaying();
    player.addPointIfPlaying();
    player.changePlayerStateTo(PlayerModel::WAITING);
    player.enableInvincible();
    player.increasePlayerSpeedBy(1.8f);
    player.changeMoveDirectionTo(DIRECTION_LEFT);
    player.changeDirectionReplaceFunction(&Constants::replaceDirectionWithOppositeDirection);
    player.activateInverseControls();
    player.enableBreakingThroughWalls();
    player.getCurve().addSectionAtFront(
        boost::make_shared<Section>(Vec2(50, 50), Vec2(40, 50), Section::SOLID));

    const Vec2 position(300, 200);
    // Seeding twice with the same value replays the same numbers: the test draws the target first,
    // then resetPlayer() draws it again. This ties resetPlayer() to drawing x before y, from these
    // ranges (x 120 to 239, y 80 to 159), with no other draw ahead of them.
    RandomSeed::seedWith(77);
    const float tx = randomFloat(480 * 0.25f, 480 * 0.5f - 1);
    const float ty = randomFloat(320 * 0.25f, 320 * 0.5f - 1);
    RandomSeed::seedWith(77);
    player.resetPlayer(position);

    EXPECT_TRUE(player.isPlaying());
    EXPECT_FALSE(player.isInvincible());
    EXPECT_FALSE(player.isInverseControls());
    EXPECT_FALSE(player.isBreakingThroughWalls());
    EXPECT_FLOAT_EQ(player.getSpeed(), 35.0f);
    EXPECT_EQ(player.getDirectionReplaceFunction(), &Constants::replaceDirectionWithIdentity);
    EXPECT_EQ(player.getMoveDirection(), DIRECTION_STRAIGHT);
    // Points survive the reset, unlike the other states checked here.
    EXPECT_EQ(player.getPoints(), 2u);

    ASSERT_EQ(player.getCurve().getSections().size(), 1u);
    const Section& stub = player.getCurve().getHead();
    const Vec2 toTarget = (Vec2(tx, ty) - position).normalized();
    EXPECT_EQ(stub.type(), Section::SOLID);
    EXPECT_EQ(stub.end(), position);
    EXPECT_NEAR(stub.getLength(), 0.005f, 1e-5f);
    EXPECT_NEAR(stub.getOriginalDirection().x, toTarget.x, 1e-6f);
    EXPECT_NEAR(stub.getOriginalDirection().y, toTarget.y, 1e-6f);
    // The wider tolerance leaves room for a direction worked out from the endpoints: near x = 300
    // neighbouring floats are about 0.00003 apart, which is coarse for a stub 0.005 long.
    EXPECT_NEAR(stub.getDirection().dot(toTarget), 1.0f, 1e-3f);
}

struct CrossingCase {
    const char* name;
    Section::SectionType head;
    Section::SectionType curve;
    bool headInvincible;
    bool hit;
    std::size_t holeEvents;
};

// Other's head ends one unit below a horizontal piece of curve: their rectangles overlap.
TEST_F(PlayerModelTest, AHeadOnAnotherCurveHitsOnlyWhenBothAreSolidAndItIsNotInvincible) {
    // A hit needs a solid head on a solid piece. The passed-hole event depends on the crossed
    // piece being a hole, even when the head is one too, and an invincible head sets off neither.
    const CrossingCase cases[] = {
        {"solid on solid", Section::SOLID, Section::SOLID, false, true, 0},
        {"hole head passes solid", Section::HOLE, Section::SOLID, false, false, 0},
        {"solid head passes hole", Section::SOLID, Section::HOLE, false, false, 1},
        {"hole head passes hole", Section::HOLE, Section::HOLE, false, false, 1},
        {"invincible on solid", Section::SOLID, Section::SOLID, true, false, 0},
        {"invincible over hole", Section::SOLID, Section::HOLE, true, false, 0},
    };
    for (const auto& c : cases) {
        recorder_->clear();
        auto owner = playingPlayer(PLAYER_ONE, curveThrough({{199, 160}, {201, 160}}, {c.curve}));
        auto other = playingPlayer(PLAYER_TWO, curveThrough({{200, 155}, {200, 159}}, {c.head}));
        if (c.headInvincible) {
            other->enableInvincible();
        }
        EXPECT_EQ(owner->wasHitByOtherPlayer(*other), c.hit) << c.name;
        EXPECT_EQ(recorder_->count(EVENT_PLAYER_PASSED_HOLE), c.holeEvents) << c.name;
    }
}

TEST_F(PlayerModelTest, HoleEventsArePostedPerHoleSectionUntilTheScanMeetsASolidHit) {
    using T = Section::SectionType;
    // Head first: two holes, then a solid piece, all under other's head.
    auto holesFirst = playingPlayer(
        PLAYER_ONE,
        curveThrough({{199, 160}, {199.5f, 160}, {200, 160}, {200.5f, 160}}, {T::SOLID, T::HOLE, T::HOLE}));
    // Types are listed tail first, so here the head is the solid piece. The scan runs from the
    // head and stops at the first hit: holesFirst posts two events before its solid tail is
    // reached, solidFirst posts none.
    auto solidFirst = playingPlayer(
        PLAYER_ONE,
        curveThrough({{199, 160}, {199.5f, 160}, {200, 160}, {200.5f, 160}}, {T::HOLE, T::HOLE, T::SOLID}));
    auto other = playingPlayer(PLAYER_TWO, curveThrough({{200, 155}, {200, 159}}));

    EXPECT_TRUE(holesFirst->wasHitByOtherPlayer(*other));
    EXPECT_EQ(recorder_->count(EVENT_PLAYER_PASSED_HOLE), 2u);
    recorder_->clear();
    EXPECT_TRUE(solidFirst->wasHitByOtherPlayer(*other));
    EXPECT_EQ(recorder_->count(EVENT_PLAYER_PASSED_HOLE), 0u);
}

TEST_F(PlayerModelTest, SelfHitsSkipTheTwoNewestSectionsAndNeverHappenWhileInvincibleOrInAHole) {
    // A tight hook: the head overlaps the section two behind it.
    const std::vector<Vec2> hook = {{100, 100}, {102, 100}, {102, 102}, {100.5f, 102}, {100.5f, 100.5f}};
    // The tip stops at (100.5, 100.5), half a unit above the oldest piece, which lies on y = 100.
    // The newest sections have to be left out of the check because the head adjoins the piece it
    // grew from, which would otherwise count as a hit at once.
    auto solid = playingPlayer(PLAYER_ONE, curveThrough(hook));
    EXPECT_TRUE(solid->wasHitBySelf());

    solid->enableInvincible();
    EXPECT_FALSE(solid->wasHitBySelf());

    auto holeHead = playingPlayer(
        PLAYER_ONE, curveThrough(hook, {Section::SOLID, Section::SOLID, Section::SOLID, Section::HOLE}));
    EXPECT_FALSE(holeHead->wasHitBySelf());

    // One or two sections folded onto themselves still never hit.
    auto two = playingPlayer(PLAYER_ONE, curveThrough({{100, 100}, {102, 100}, {100.5f, 100}}));
    auto one = playingPlayer(PLAYER_ONE, curveThrough({{100, 100}, {100, 100}}));
    EXPECT_FALSE(two->wasHitBySelf());
    EXPECT_FALSE(one->wasHitBySelf());
}

TEST_F(PlayerModelTest, AnInvinciblePlayersCurveStillKillsOthers) {
    auto owner = playingPlayer(PLAYER_ONE, curveThrough({{197, 160}, {199, 160}, {201, 160}}));
    // Invincibility covers the player's own head, not the heads of others that run into its curve.
    owner->enableInvincible();
    auto other = playingPlayer(PLAYER_TWO, curveThrough({{200, 155}, {200, 159}}));
    EXPECT_TRUE(owner->wasHitByOtherPlayer(*other));
}

// The bottom wall lies on y = 39 in a 480 x 320 window; a head reaching y = 39.05 touches it.
TEST_F(PlayerModelTest, AClosedWallKillsAndPostsTheWallEventAlsoForAHoleHead) {
    // A hole head passes through curves but not through a closed wall. Comparing the whole event
    // list also rules out a second wall event or one of another kind.
    for (Section::SectionType type : {Section::SOLID, Section::HOLE}) {
        recorder_->clear();
        auto player = headOnly({200, 39.05f}, {200, 41}, type);
        EXPECT_TRUE(player->isHittingFieldSide(Constants::fieldBoundaries()));
        EXPECT_EQ(recorder_->events, std::vector<std::string>{EVENT_PLAYER_HITS_WALL});
    }
    recorder_->clear();
    auto clear = headOnly({200, 45}, {200, 47});
    EXPECT_FALSE(clear->isHittingFieldSide(Constants::fieldBoundaries()));
    EXPECT_TRUE(recorder_->events.empty());
}

TEST_F(PlayerModelTest, OpenWallsAndInvincibilityWrapTheHeadToTheOppositeSide) {
    enum Mode { OpenOnce, OpenThrice, Invincible };
    for (Mode mode : {OpenOnce, OpenThrice, Invincible}) {
        recorder_->clear();
        auto player = playingPlayer(PLAYER_ONE, curveThrough({{200, 45}, {200, 41}, {199, 39.05f}}));
        // enableBreakingThroughWalls() flips the setting, so one call and three calls both leave
        // the walls open. The invincible case uses no flip, so its wrap is owed to invincibility
        // alone.
        const int flips = mode == OpenOnce ? 1 : mode == OpenThrice ? 3 : 0;
        for (int i = 0; i < flips; ++i) {
            player->enableBreakingThroughWalls();
        }
        if (mode == Invincible) {
            player->enableInvincible();
        }

        EXPECT_FALSE(player->isHittingFieldSide(Constants::fieldBoundaries()));
        EXPECT_TRUE(recorder_->events.empty());
        const auto& sections = player->getCurve().getSections();
        // Two sections existed before. The wrap adds a zero-length hole and then the new head in
        // front of it, so no section spans the jump across the field.
        ASSERT_EQ(sections.size(), 4u);
        // New head: from 1.9 below the top wall (y = 281), one unit long, moving the old way.
        const Section& head = *sections[0];
        // The crossing is where the head's line meets the wall line, not the tip: going from (200,
        // 41) down to y = 39 gives x of about 198.97. That x is kept for the entry point at y =
        // 279.1.
        const Vec2 hit = Vec2::lineIntersection({200, 41}, {199, 39.05f}, {24, 39}, {456, 39});
        EXPECT_NEAR(head.end().x, hit.x, 1e-4f);
        EXPECT_FLOAT_EQ(head.end().y, 281 - 1.9f);
        EXPECT_NEAR(head.getLength(), 1.0f, 1e-4f);
        EXPECT_LT(head.getDirection().y, 0.0f);
        const Section& gap = *sections[1];
        EXPECT_EQ(gap.type(), Section::HOLE);
        EXPECT_EQ(gap.start(), head.end());
        EXPECT_EQ(gap.getLength(), 0.0f);
    }
}

TEST_F(PlayerModelTest, TwoFlipsOfTheOpenWallsCloseThemAgain) {
    auto player = headOnly({200, 39.05f}, {200, 41});
    player->enableBreakingThroughWalls();
    player->enableBreakingThroughWalls();
    EXPECT_FALSE(player->isBreakingThroughWalls());
    EXPECT_TRUE(player->isHittingFieldSide(Constants::fieldBoundaries()));
    EXPECT_EQ(recorder_->count(EVENT_PLAYER_HITS_WALL), 1u);

    // A single flip followed by the explicit disable call must also end with closed walls.
    auto opened = headOnly({200, 39.05f}, {200, 41});
    opened->enableBreakingThroughWalls();
    opened->disableBreakingThroughWalls();
    EXPECT_TRUE(opened->isHittingFieldSide(Constants::fieldBoundaries()));
}

TEST_F(PlayerModelTest, OnlyASolidHeadIsStampedIntoTheGrid) {
    // The grid is shared by the whole process, so marks left by earlier tests have to go before
    // the two heads are compared.
    Grid::sharedGrid()->resetGrid();
    auto solid = headOnly({100, 100}, {99, 100});
    auto hole = headOnly({300, 200}, {299, 200}, Section::HOLE);
    solid->update(1.0f / 60);
    // The two tips lie in cells (22, 9) and (10, 34), too far apart for the solid head's 5 x 5
    // stamp to mark the other one's cell.
    hole->update(1.0f / 60);
    const Grid& grid = *Grid::sharedGrid();
    EXPECT_EQ(grid.getFieldInformation(grid.fastFindField(solid->getCurve().getHead().start()))->state,
              FIELD_BLOCKED);
    EXPECT_EQ(grid.getFieldInformation(grid.fastFindField(hole->getCurve().getHead().start()))->state,
              FIELD_FREE);
}

// Differs from a plain player only in its answer to isCPUPlayer(), which gives countHumanPlayers()
// someone to skip.
class ScriptedCpu : public PlayerModel {
public:
    using PlayerModel::PlayerModel;
    bool isCPUPlayer() override { return true; }
};

TEST_F(PlayerModelTest, CountHumanPlayersSkipsCpuPlayersAndSameAsIsIdentity) {
    PlayerList players = {
        boost::make_shared<PlayerModel>(PLAYER_ONE, 35.0f, 10.0f),
        boost::make_shared<ScriptedCpu>(PLAYER_TWO, 35.0f, 10.0f),
        boost::make_shared<PlayerModel>(PLAYER_THREE, 35.0f, 10.0f),
        boost::make_shared<ScriptedCpu>(PLAYER_FOUR, 35.0f, 10.0f),
    };
    EXPECT_EQ(countHumanPlayers(players), 2u);
    EXPECT_EQ(countHumanPlayers({}), 0u);

    // Built with the same arguments as players[0], so a comparison by player number or speed would
    // take the two for the same player.
    auto twin = boost::make_shared<PlayerModel>(PLAYER_ONE, 35.0f, 10.0f);
    EXPECT_TRUE(players[0]->sameAs(players[0]));
    EXPECT_FALSE(players[0]->sameAs(twin));
}

}  // namespace
}  // namespace zeltrix::test
