/*
 * Runs whole match steps on hand-laid curves and checks the events, points, death sounds and
 * states that come out, then checks winner selection and random start positions. Most tests fill
 * players_ first, call startMatch, run update for one frame and compare what the recorder
 * collected with an exact event list. Geometry is chosen so that a single 0.6-unit step causes the
 * collision, which makes the order of events within that step visible. The fixture owns one
 * retained logic per test, and TearDown gives it back before the pool is drained. The last tests
 * reseed the random source, so their results depend on the order in which numbers are drawn.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <set>

#include "MatchTestSupport.h"
#include "model/Constants.h"
#include "model/CurveGameLogic.h"
#include "model/PlayerList.h"
#include "model/RandomSeed.h"
#include "platform/engine/AutoreleasePool.h"

namespace zeltrix::test {
namespace {

using engine::Vec2;
using Events = std::vector<std::string>;

// The collision tests place their tips for this step length: a tip at y 157.9 moving up ends at
// 158.5, and one at y 39.6 moving down ends on the bottom wall at 39. Changing the frame time
// means laying those curves again.
constexpr float kFrame = 1.0f / 60.0f;  // a head at 36 units per second moves 0.6 per frame

// In a 480 x 320 window the field spans x 24..456 and y 39..281.
//
// Scripted players are built from hand-laid curves: a "mover" is a single short head (at
// most 1.4 units, so one step grows it without starting a new section and no random draw
// can turn it into a hole); a "wall" of curve is a straight line of 2-unit solid sections
// whose owner's head sits at its far end, moving on along it.
boost::shared_ptr<PlayerModel> mover(PlayerNumber number, Vec2 tip, Vec2 direction) {
    // The directions passed in have length 1, so the head is 1 unit long and reaches 1.6 after one
    // frame.
    return playingPlayer(number, curveThrough({tip - direction, tip}));
}

// The order of the ends matters: from is the tail and to is the head's tip, so {100, 160} to {300,
// 160} is a curve travelling right that leaves solid sections at x 200 for another head to hit.
boost::shared_ptr<PlayerModel> line(PlayerNumber number, Vec2 from, Vec2 to) {
    return playingPlayer(number, curveThrough(pointsAlong(from, to, 2.0f)));
}

const Vec2 kUp(0, 1), kDown(0, -1), kLeft(-1, 0), kRight(1, 0);

// Holds the players and the logic under test. players_ has to be filled before startMatch, because
// the logic is created from it there.
class CurveGameLogicTest : public MatchTest {
protected:
    // A logic for the players, its first round started; the start events are dropped.
    CurveGameLogic* startMatch(unsigned pointsForVictory = 10) {
        // The retain is the fixture's own claim on the logic and is matched by the release in
        // TearDown. A test that calls startMatch more than once must release the earlier logic
        // itself, since logic_ is overwritten here.
        logic_ = CurveGameLogic::create(players_, pointsForVictory);
        logic_->retain();
        logic_->startNewRound();
        recorder_->clear();
        return logic_;
    }
    void TearDown() override {
        // Some tests leave logic_ null, either because they use an unretained logic or because
        // they have released theirs already.
        if (logic_ != nullptr) {
            logic_->release();
        }
        // Drained after the release, so that autoreleased objects of this test are gone before the
        // base fixture is torn down.
        engine::AutoreleasePool::shared().drain();
        MatchTest::TearDown();
    }
    // Points in the order of players_, so a whole score can be compared with one list.
    std::vector<unsigned> points() const {
        std::vector<unsigned> result;
        for (const auto& p : players_) {
            result.push_back(p->getPoints());
        }
        return result;
    }
    std::vector<bool> playing() const {
        std::vector<bool> result;
        for (const auto& p : players_) {
            result.push_back(p->isPlaying());
        }
        return result;
    }

    PlayerList players_;
    CurveGameLogic* logic_ = nullptr;
};

// P1's tip goes from y 157.9 to 158.5 and meets P2's line at y 160. The death gives P2 its point
// first, and the round end follows in the same update. P2 is then no longer playing either,
// although it survived, because ending a round without a winner takes the survivor out of play
// too.
TEST_F(CurveGameLogicTest, TwoPlayersRunningIntoTheOtherCurveEndsTheRoundInThatStepWithOnePoint) {
    players_ = {mover(PLAYER_ONE, {200, 157.9f}, kUp), line(PLAYER_TWO, {100, 160}, {300, 160})};
    startMatch();
    logic_->update(kFrame);

    EXPECT_EQ(recorder_->events,
              (Events{EVENT_PLAYER_HITS_OTHER_PLAYER, EVENT_PLAYER_GAINED_POINT, EVENT_GAME_ROUND_ENDED}));
    EXPECT_EQ(points(), (std::vector<unsigned>{0, 1}));
    EXPECT_EQ(playing(), (std::vector<bool>{false, false}));
    EXPECT_EQ(logic_->getState(), GAME_STATE_WAITING);
    EXPECT_FALSE(logic_->getWinner());
    EXPECT_EQ(deathSounds(), 1u);

    // Nothing more happens until the next round starts.
    recorder_->clear();
    // A copy of the position, so that the comparison after the next update would notice a head
    // that moved on.
    const Vec2 tip = players_[1]->getCurve().getHead().start();
    logic_->update(kFrame);
    EXPECT_TRUE(recorder_->events.empty());
    EXPECT_EQ(players_[1]->getCurve().getHead().start(), tip);
}

// One point event stands for the whole award: two players gain a point here, yet
// EVENT_PLAYER_GAINED_POINT appears once in the list.
TEST_F(CurveGameLogicTest, WithThreePlayersOneDeathGivesTheOtherTwoAPointAndTheRoundGoesOn) {
    players_ = {mover(PLAYER_ONE, {200, 157.9f}, kUp), line(PLAYER_TWO, {100, 160}, {300, 160}),
                mover(PLAYER_THREE, {400, 220}, kRight)};
    startMatch();
    logic_->update(kFrame);

    EXPECT_EQ(recorder_->events, (Events{EVENT_PLAYER_HITS_OTHER_PLAYER, EVENT_PLAYER_GAINED_POINT}));
    EXPECT_EQ(points(), (std::vector<unsigned>{0, 1, 1}));
    EXPECT_EQ(playing(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(logic_->getState(), GAME_STATE_PLAYING);
}

TEST_F(CurveGameLogicTest, ReachingThePointsForVictoryWithTwoPlayersLeftDoesNotEndTheMatch) {
    players_ = {mover(PLAYER_ONE, {200, 157.9f}, kUp), line(PLAYER_TWO, {100, 160}, {300, 160}),
                mover(PLAYER_THREE, {400, 220}, kRight)};
    // Given before the match starts, so the point must survive startNewRound. P2 then goes from 1
    // to 2 and meets the limit of 2 while P3 is still in play, and the match goes on.
    players_[1]->addPointIfPlaying();
    startMatch(2);
    logic_->update(kFrame);

    EXPECT_EQ(points(), (std::vector<unsigned>{0, 2, 1}));
    EXPECT_EQ(logic_->getState(), GAME_STATE_PLAYING);
    EXPECT_EQ(recorder_->count(EVENT_GAME_FINISHED), 0u);
}

// The tips at x 200 and 201 move 0.6 towards each other and pass, ending at 200.6 and 200.4. Both
// die, yet both score, along with the others still in. With zero or one other player the round
// ends, while with two others it continues.
TEST_F(CurveGameLogicTest, HeadOnBothInvolvedGainAPointAndEveryOtherPlayerStillInGainsOne) {
    struct Case {
        std::size_t others;
        Events events;
        std::vector<unsigned> points;
        GameState state;
    };
    // The point lists grow with the number of others, but the events hold a single point event in
    // each case.
    const Case cases[] = {
        {0,
         {EVENT_PLAYER_HITS_HEAD_HEAD, EVENT_PLAYER_GAINED_POINT, EVENT_GAME_ROUND_ENDED},
         {1, 1},
         GAME_STATE_WAITING},
        {1,
         {EVENT_PLAYER_HITS_HEAD_HEAD, EVENT_PLAYER_GAINED_POINT, EVENT_GAME_ROUND_ENDED},
         {1, 1, 1},
         GAME_STATE_WAITING},
        {2, {EVENT_PLAYER_HITS_HEAD_HEAD, EVENT_PLAYER_GAINED_POINT}, {1, 1, 1, 1}, GAME_STATE_PLAYING},
    };
    for (const auto& c : cases) {
        players_ = {mover(PLAYER_ONE, {200, 200}, kRight), mover(PLAYER_TWO, {201, 200}, kLeft)};
        for (std::size_t i = 0; i < c.others; ++i) {
            // The others stand at x 400, 50 units apart in y, far from the meeting point, so they
            // take no part in the collision.
            players_.push_back(mover(PlayerNumber(2 + i), {400, 100 + 50.0f * static_cast<float>(i)}, kUp));
        }
        startMatch();
        logic_->update(kFrame);

        EXPECT_EQ(recorder_->events, c.events) << c.others << " others";
        EXPECT_EQ(points(), c.points) << c.others << " others";
        EXPECT_FALSE(players_[0]->isPlaying());
        EXPECT_FALSE(players_[1]->isPlaying());
        EXPECT_EQ(logic_->getState(), c.state);
        EXPECT_EQ(deathSounds(), 1u);
        // Each pass creates a new logic, so this one is released here. Setting the pointer to null
        // keeps TearDown from releasing the last one a second time.
        logic_->release();
        logic_ = nullptr;
        // startMatch clears the recorder but not the audio calls, which would otherwise add up
        // over the cases and break the count of one death sound.
        audio_.clearCalls();
    }
}

// P1's head is a hole and P2 is invincible, two conditions that rule out a hit when a head is
// scanned against a curve. The head-on test still counts the meeting and awards the points.
TEST_F(CurveGameLogicTest, HeadOnIsTestedWhateverTheHeadsTypesAndInvincibility) {
    players_ = {playingPlayer(PLAYER_ONE, curveThrough({{199, 200}, {200, 200}}, {Section::HOLE})),
                mover(PLAYER_TWO, {201, 200}, kLeft), mover(PLAYER_THREE, {400, 100}, kUp),
                mover(PLAYER_FOUR, {400, 150}, kUp)};
    players_[1]->enableInvincible();
    startMatch();
    logic_->update(kFrame);
    EXPECT_EQ(recorder_->count(EVENT_PLAYER_HITS_HEAD_HEAD), 1u);
    EXPECT_EQ(points(), (std::vector<unsigned>{1, 1, 1, 1}));
}

TEST_F(CurveGameLogicTest, TheLastTwoTyingHeadOnAtTheTopGiveNoWinnerAndAnotherRoundIsPlayed) {
    players_ = {mover(PLAYER_ONE, {200, 200}, kRight), mover(PLAYER_TWO, {201, 200}, kLeft)};
    // Two points each before the match, so the head-on point brings both to exactly 3, the points
    // for victory. Reaching the limit together gives no single leader, and the round ends without
    // finishing the match.
    for (const auto& p : players_) {
        p->addPointIfPlaying();
        p->addPointIfPlaying();
    }
    startMatch(3);
    logic_->update(kFrame);

    EXPECT_EQ(points(), (std::vector<unsigned>{3, 3}));
    EXPECT_EQ(logic_->playersReachedNecessaryPoints(), 2u);
    EXPECT_FALSE(logic_->getWinner());
    EXPECT_EQ(logic_->getState(), GAME_STATE_WAITING);
    EXPECT_EQ(recorder_->events.back(), EVENT_GAME_ROUND_ENDED);
    EXPECT_EQ(recorder_->count(EVENT_GAME_FINISHED), 0u);

    recorder_->clear();
    // Preparing a round leaves the state at waiting, and only startNewRound sets it to playing.
    // The scores of 3 carry over, and the game started event is not repeated.
    logic_->initializeNewRound();
    EXPECT_EQ(logic_->getState(), GAME_STATE_WAITING);
    logic_->startNewRound();
    EXPECT_EQ(recorder_->events, Events{EVENT_GAME_ROUND_STARTED});
    EXPECT_EQ(logic_->getState(), GAME_STATE_PLAYING);
    EXPECT_EQ(points(), (std::vector<unsigned>{3, 3}));
}

// The self hit is reported and the wall hit is not, so one death yields one event, one award to
// the two others and one sound.
TEST_F(CurveGameLogicTest, HittingOwnCurveAndAWallInTheSameStepCountsOnce) {
    // Down the line x = 113 to the bottom wall, a connector, then a head coming down at
    // x = 110 that reaches the wall (y = 39) and overlaps the line in the same step.
    std::vector<Vec2> hook = pointsAlong({113, 50}, {113, 40}, 2.0f);
    hook.emplace_back(110, 41.5f);
    hook.emplace_back(110, 39.6f);
    players_ = {playingPlayer(PLAYER_ONE, curveThrough(hook)), mover(PLAYER_TWO, {300, 200}, kUp),
                mover(PLAYER_THREE, {400, 100}, kUp)};
    startMatch();
    logic_->update(kFrame);

    EXPECT_EQ(recorder_->events, (Events{EVENT_PLAYER_HITS_SELF, EVENT_PLAYER_GAINED_POINT}));
    EXPECT_EQ(points(), (std::vector<unsigned>{0, 1, 1}));
    EXPECT_EQ(deathSounds(), 1u);
}

TEST_F(CurveGameLogicTest, ACurveOfAPlayerWhoIsOutStillKills) {
    players_ = {line(PLAYER_ONE, {100, 160}, {300, 160}), mover(PLAYER_TWO, {200, 157.9f}, kUp),
                mover(PLAYER_THREE, {400, 100}, kUp)};
    // P1 is out before the step but its sections stay on the field. P2 dies on them, and P1 gets
    // no point for it because points go to those still playing. P3 is the last one left, which
    // ends the round.
    players_[0]->changePlayerStateTo(PlayerModel::WAITING);
    startMatch();
    logic_->update(kFrame);

    EXPECT_EQ(recorder_->events,
              (Events{EVENT_PLAYER_HITS_OTHER_PLAYER, EVENT_PLAYER_GAINED_POINT, EVENT_GAME_ROUND_ENDED}));
    EXPECT_EQ(points(), (std::vector<unsigned>{0, 0, 1}));
}

// Deaths are handled in player order, and each one awards those still in at that moment. P1 dies
// at the wall and the scores become 0, 1, 1. P2 then dies on P3's line and they become 0, 1, 2. P2
// keeps the point it gained earlier in the same step, and the round end is posted once, after both
// deaths.
TEST_F(CurveGameLogicTest, TheLastTwoDyingByDifferentCausesInOneStepEndTheRoundOnce) {
    players_ = {mover(PLAYER_ONE, {300, 39.6f}, kDown), mover(PLAYER_TWO, {200, 157.9f}, kUp),
                line(PLAYER_THREE, {100, 160}, {250, 160})};
    startMatch();
    logic_->update(kFrame);

    EXPECT_EQ(recorder_->events,
              (Events{EVENT_PLAYER_HITS_WALL, EVENT_PLAYER_GAINED_POINT, EVENT_PLAYER_HITS_OTHER_PLAYER,
                      EVENT_PLAYER_GAINED_POINT, EVENT_GAME_ROUND_ENDED}));
    EXPECT_EQ(points(), (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(deathSounds(), 2u);
    EXPECT_EQ(logic_->getState(), GAME_STATE_WAITING);
}

// With 1 point for victory, P2's point decides the match, so the finished event takes the place of
// the round end.
TEST_F(CurveGameLogicTest, AWinnerFinishesTheMatchWithoutRoundEndAndLaterStepsDoNothing) {
    players_ = {mover(PLAYER_ONE, {200, 157.9f}, kUp), line(PLAYER_TWO, {100, 160}, {300, 160})};
    startMatch(1);
    logic_->update(kFrame);

    EXPECT_EQ(recorder_->events,
              (Events{EVENT_PLAYER_HITS_OTHER_PLAYER, EVENT_PLAYER_GAINED_POINT, EVENT_GAME_FINISHED}));
    EXPECT_EQ(logic_->getState(), GAME_STATE_FINISHED);
    EXPECT_EQ(logic_->getWinner(), players_[1]);
    EXPECT_TRUE(players_[1]->isPlaying());  // the winner is not set to waiting

    recorder_->clear();
    audio_.clearCalls();
    // P2 still counts as playing, so an unchanged tip over the next 30 frames shows that the
    // finished state itself stops the movement.
    const Vec2 tip = players_[1]->getCurve().getHead().start();
    for (int i = 0; i < 30; ++i) {
        logic_->update(kFrame);
    }
    EXPECT_TRUE(recorder_->events.empty());
    EXPECT_EQ(players_[1]->getCurve().getHead().start(), tip);
    EXPECT_EQ(logic_->getState(), GAME_STATE_FINISHED);
    EXPECT_TRUE(audio_.calls().empty());
}

// The order of one step: P1's curve is scanned by P2's head (three hole sections under
// it), P1 hits the bottom wall, then P3 and P4 meet head-on; P2 is left.
TEST_F(CurveGameLogicTest, OneStepPostsItsEventsInPlayerOrder) {
    std::vector<Vec2> p1 = pointsAlong({150, 100}, {230, 100}, 2.0f);
    std::vector<Section::SectionType> types;
    for (std::size_t i = 1; i < p1.size(); ++i) {
        // The type belongs to the section ending at p1[i]. The ends at x 192 to 200 are holes,
        // which makes a gap of five sections from 190 to 200. P2 comes up at x 195, in its middle,
        // with the solid parts 5 units away on both sides.
        types.push_back(p1[i].x > 190.5f && p1[i].x < 200.5f ? Section::HOLE : Section::SOLID);
    }
    // A long connector leads from the line to the bottom wall, and the short piece after it is the
    // head. Each added point needs its own type, because there is one type per section.
    p1.emplace_back(300, 41);
    types.push_back(Section::SOLID);
    p1.emplace_back(300, 39.6f);
    types.push_back(Section::SOLID);
    players_ = {playingPlayer(PLAYER_ONE, curveThrough(p1, types)), mover(PLAYER_TWO, {195, 97.9f}, kUp),
                mover(PLAYER_THREE, {350, 200}, kRight), mover(PLAYER_FOUR, {351, 200}, kLeft)};
    startMatch();
    logic_->update(kFrame);

    EXPECT_EQ(recorder_->events,
              (Events{EVENT_PLAYER_PASSED_HOLE, EVENT_PLAYER_PASSED_HOLE, EVENT_PLAYER_PASSED_HOLE,
                      EVENT_PLAYER_HITS_WALL, EVENT_PLAYER_GAINED_POINT, EVENT_PLAYER_HITS_HEAD_HEAD,
                      EVENT_PLAYER_GAINED_POINT, EVENT_GAME_ROUND_ENDED}));
    // P1's death gives one point each to P2, P3 and P4. The head-on then gives one each to P3, P4
    // and the remaining P2, so the three end at 2.
    EXPECT_EQ(points(), (std::vector<unsigned>{0, 2, 2, 2}));
    for (auto* object : recorder_->objects) {
        EXPECT_EQ(object, nullptr);
    }
}

TEST_F(CurveGameLogicTest, StartingRoundsPostsGameStartedOnlyBeforeTheFirstRound) {
    players_ = {mover(PLAYER_ONE, {100, 100}, kUp), mover(PLAYER_TWO, {300, 100}, kUp)};
    // Created by hand because startMatch would drop the start events that are checked here.
    logic_ = CurveGameLogic::create(players_, 10);
    logic_->retain();
    EXPECT_EQ(logic_->getState(), GAME_STATE_WAITING);
    logic_->startNewRound();
    logic_->startNewRound();
    EXPECT_EQ(recorder_->events,
              (Events{EVENT_GAME_STARTED, EVENT_GAME_ROUND_STARTED, EVENT_GAME_ROUND_STARTED}));
    EXPECT_EQ(logic_->getState(), GAME_STATE_PLAYING);
}

// Over the gap x 190..210 of a line at y = 160, frame by frame.
TEST_F(CurveGameLogicTest, CrossingAGapPostsTheHoleEventInEveryStepOfThePass) {
    // Over 40 frames P2's curve grows past its first section, so random draws can come into play.
    // The fixed seed makes the run repeatable.
    RandomSeed::seedWith(5);
    std::vector<Vec2> gapLine = pointsAlong({100, 160}, {300, 160}, 2.0f);
    std::vector<Section::SectionType> types;
    for (std::size_t i = 1; i < gapLine.size(); ++i) {
        // Sections ending at x 192 to 210 are holes, ten in all, so the gap reaches 10 units to
        // either side of P2 at x 200.
        types.push_back(gapLine[i].x > 190.5f && gapLine[i].x < 210.5f ? Section::HOLE : Section::SOLID);
    }
    players_ = {playingPlayer(PLAYER_ONE, curveThrough(gapLine, types)), mover(PLAYER_TWO, {200, 150}, kUp)};
    startMatch();

    int stepsInTheGap = 0;
    for (int frame = 0; frame < 40; ++frame) {
        recorder_->clear();
        logic_->update(kFrame);
        const float tipY = players_[1]->getCurve().getHead().start().y;
        ASSERT_TRUE(players_[1]->isPlaying()) << "frame " << frame;
        // The tip is at 150 + 0.6n after n frames. It lies in this band from n = 14 (158.4) to n =
        // 19 (161.4), which gives the six steps required below. The frame at 162.0 may fall on
        // either side through rounding.
        if (tipY >= 158.0f && tipY <= 162.0f) {
            EXPECT_GE(recorder_->count(EVENT_PLAYER_PASSED_HOLE), 1u) << "tip at " << tipY;
            ++stepsInTheGap;
        } else if (tipY < 151.0f || tipY > 170.0f) {
            EXPECT_EQ(recorder_->count(EVENT_PLAYER_PASSED_HOLE), 0u) << "tip at " << tipY;
        }
        EXPECT_EQ(recorder_->count(EVENT_PLAYER_PASSED_HOLE), recorder_->events.size());
    }
    EXPECT_GE(stepsInTheGap, 6);
    EXPECT_EQ(logic_->getState(), GAME_STATE_PLAYING);
}

// One score table and the answers expected for it. reached counts the players at or above
// pointsForVictory, whether or not they lead.
struct WinnerCase {
    std::vector<unsigned> points;
    unsigned pointsForVictory;
    int winner;  // index, -1 for none
    unsigned reached;
};

// Reaching the limit is not enough, as the leader must also stand alone. With 5, 5, 6 and a limit
// of 3, three players have reached it and the one with 6 wins. With 2, 9, 9, 1 and a limit of 9,
// the two leaders tie and there is no winner.
TEST_F(CurveGameLogicTest, TheWinnerIsTheSingleLeaderAtOrAboveThePointsForVictory) {
    const WinnerCase cases[] = {
        {{}, 1, -1, 0},     {{0, 0}, 1, -1, 0},   {{2, 1}, 3, -1, 0},   {{3, 2}, 3, 0, 1},
        {{3, 3}, 3, -1, 2}, {{4, 3, 1}, 3, 0, 2}, {{5, 5, 6}, 3, 2, 3}, {{2, 9, 9, 1}, 9, -1, 2},
    };
    for (const auto& c : cases) {
        players_.clear();
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            players_.push_back(mover(static_cast<PlayerNumber>(i), {100, 100}, kUp));
            for (unsigned k = 0; k < c.points[i]; ++k) {
                players_.back()->addPointIfPlaying();
            }
        }
        // Not retained, so it is left to the pool that TearDown drains. logic_ stays null in this
        // test.
        CurveGameLogic* l = CurveGameLogic::create(players_, c.pointsForVictory);
        const auto winner = l->getWinner();
        if (c.winner < 0) {
            EXPECT_FALSE(winner) << testing::PrintToString(c.points);
        } else {
            EXPECT_EQ(winner, players_[static_cast<std::size_t>(c.winner)])
                << testing::PrintToString(c.points);
        }
        EXPECT_EQ(l->playersReachedNecessaryPoints(), c.reached);
        unsigned best = 0;
        for (unsigned p : c.points) {
            best = std::max(best, p);
        }
        EXPECT_EQ(l->getCurrentMaxPoints(), best);
    }
    players_.clear();
    // No players at all counts as one player left, so the check has to mean "at most one".
    EXPECT_TRUE(CurveGameLogic::create(players_, 1)->isOnePlayerLeft());
}

// Keeps the address of the player, to compare identity, and a copy of the position.
class RecordingDelegate : public CurveGameLogicDelegate {
public:
    void curveGameLogicNewPlayerAtPosition(const PlayerModel& player, const Vec2& position) override {
        calls.emplace_back(&player, position);
    }
    std::vector<std::pair<const PlayerModel*, Vec2>> calls;
};

// Gives 0 to 3: the right half adds 2 and the upper half adds 1. With the centre at (240, 160),
// the point (300, 100) gives 2. A point exactly on a centre line counts as left or lower.
int quadrantOf(Vec2 p) {
    const Vec2 centre =
        Constants::fieldLowerLeft() + Vec2(Constants::fieldWidth(), Constants::fieldHeight()) * 0.5f;
    return (p.x > centre.x ? 2 : 0) + (p.y > centre.y ? 1 : 0);
}

TEST_F(CurveGameLogicTest, StartPositionsLieInDifferentQuadrantsWithinTheMarginsOverManySeeds) {
    for (int i = 0; i < 4; ++i) {
        players_.push_back(boost::make_shared<PlayerModel>(PlayerNumber(i), 35.0f, 10.0f));
    }
    logic_ = CurveGameLogic::create(players_, 10);
    logic_->retain();
    RecordingDelegate delegate;
    logic_->setDelegate(&delegate);

    const Vec2 ll = Constants::fieldLowerLeft();
    const float w = Constants::fieldWidth(), h = Constants::fieldHeight();
    const float midline = ll.y + h / 2;
    // The field is 432 x 242, so the margins allow x from 67.2 to 153.6 or from 326.4 to 412.8.
    // They allow y from 63.2 to 147.9 or from 172.1 to 256.8. Many seeds are tried because one
    // draw could meet these bounds by chance.
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        RandomSeed::seedWith(seed);
        delegate.calls.clear();
        logic_->initializeNewRound();
        ASSERT_EQ(delegate.calls.size(), 4u);
        std::set<int> quadrants;
        for (std::size_t i = 0; i < 4; ++i) {
            const auto& [player, p] = delegate.calls[i];
            EXPECT_EQ(player, players_[i].get());
            // A fresh curve's head ends at the start position, so end() is the point to compare
            // with what the delegate was told.
            EXPECT_EQ(players_[i]->getCurve().getHead().end(), p);
            EXPECT_TRUE(players_[i]->isPlaying());
            EXPECT_GE(p.x, ll.x + 0.1f * w);
            EXPECT_LE(p.x, ll.x + 0.9f * w);
            EXPECT_GE(p.y, ll.y + 0.1f * h);
            EXPECT_LE(p.y, ll.y + 0.9f * h);
            // The small allowance covers float rounding at the edge of the band around the
            // midline.
            EXPECT_GE(std::abs(p.y - midline), 0.05f * h - 1e-4f);
            EXPECT_TRUE(p.x <= ll.x + 0.3f * w || p.x >= ll.x + 0.7f * w) << p.x;
            quadrants.insert(quadrantOf(p));
        }
        EXPECT_EQ(quadrants.size(), 4u) << "seed " << seed;
    }
    EXPECT_EQ(logic_->getState(), GAME_STATE_WAITING);
}

// The eight coordinates come first, then per player its quadrant draw and the two draws of
// its start direction.
TEST_F(CurveGameLogicTest, InitializeNewRoundDrawsItsRandomNumbersInTheFixedOrder) {
    for (int i = 0; i < 3; ++i) {
        players_.push_back(boost::make_shared<PlayerModel>(PlayerNumber(i), 35.0f, 10.0f));
    }
    logic_ = CurveGameLogic::create(players_, 10);
    logic_->retain();

    // The expected values are built by making the same draws by hand from this seed. A draw added,
    // dropped or moved in the round setup shifts the later numbers and fails the test.
    RandomSeed::seedWith(2024);
    std::vector<Vec2> positions = logic_->generateStartPositionsForPlayers();
    std::vector<Vec2> expectedStart, expectedDirection;
    for (std::size_t i = 0; i < players_.size(); ++i) {
        const auto index = static_cast<std::size_t>(randomInt(0, static_cast<int>(positions.size()) - 1));
        // x and y are drawn in separate statements because the order in which function arguments
        // are evaluated is not fixed. The target lies in x 120 to 239 and y 80 to 159.
        const float tx = randomFloat(480 * 0.25f, 480 * 0.5f - 1);
        const float ty = randomFloat(320 * 0.25f, 320 * 0.5f - 1);
        expectedStart.push_back(positions[index]);
        expectedDirection.push_back((Vec2(tx, ty) - positions[index]).normalized());
        // A position is used once. Erasing it keeps the others in order and shrinks the next index
        // range, from 0..3 to 0..2 and then 0..1.
        positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(index));
    }

    // Back to the same seed, so that initializeNewRound meets the same sequence. The results are
    // compared exactly, without a tolerance.
    RandomSeed::seedWith(2024);
    logic_->initializeNewRound();
    for (std::size_t i = 0; i < players_.size(); ++i) {
        const Section& stub = players_[i]->getCurve().getHead();
        EXPECT_EQ(stub.end(), expectedStart[i]);
        EXPECT_EQ(stub.getOriginalDirection(), expectedDirection[i]);
    }
}

}  // namespace
}  // namespace zeltrix::test
