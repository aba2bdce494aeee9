/*
 * Runs stretches of a match through the director's frames. One test sends two heads with
 * wall-passing powers across the field's edges and expects no event; the other lets four players
 * with scripted turns play round after round until one wins. players_ must be filled before run,
 * which hands the list to CurveGameLogic and adds the logic to a running scene; frames then
 * advances it, and recorder_ holds the events since its last clear.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <functional>

#include "MatchTestSupport.h"
#include "model/Constants.h"
#include "model/CurveGameLogic.h"
#include "model/RandomSeed.h"
#include "platform/engine/Scene.h"

namespace zeltrix::test {
namespace {

using engine::Vec2;

// A player whose steering the test scripts frame by frame; it overrides update the way a
// CPU player does.
class ScriptedPlayer : public PlayerModel {
public:
    using Script = std::function<Direction(int frame)>;
    ScriptedPlayer(PlayerNumber number, Script steering)
        : PlayerModel(number, 36.0f, 10.0f), script(std::move(steering)) {}

    // The turn is set before the base class update runs, so it counts in the same frame. The frame
    // counter advances just while the player is playing, so a dead player's script stands still
    // until resetPlayer starts it over.
    void update(float seconds) override {
        if (isPlaying()) {
            changeMoveDirectionTo(script(frame++));
        }
        PlayerModel::update(seconds);
    }
    void resetPlayer(const Vec2& position) override {
        frame = 0;
        PlayerModel::resetPlayer(position);
    }
    // Keeps these players out of countHumanPlayers, which the match test expects to be 0.
    bool isCPUPlayer() override { return true; }

    Script script;
    int frame = 0;
};

class CurveGameLogicMatchTest : public MatchTest {
protected:
    // Runs the logic in a scene of the director, so frames reach it through stepFrame.
    void run(unsigned pointsForVictory) {
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        logic_ = CurveGameLogic::create(players_, pointsForVictory);
        scene_->addChild(logic_);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Director::getInstance()->stepFrame(1.0f / 60.0f);
        }
    }

    PlayerList players_;
    engine::Scene* scene_ = nullptr;
    CurveGameLogic* logic_ = nullptr;
};

TEST_F(CurveGameLogicMatchTest, OpenWallAndInvincibleHeadsPassThroughTheWallsDuringTheMatch) {
    const Vec2 ll = Constants::fieldLowerLeft(), ur = Constants::fieldUpperRight();
    // The first head is 3 units above the lower wall and moving down, the second 3 units from the
    // right wall and moving right; the third has no power and stays well inside the field.
    players_ = {playingPlayer(PLAYER_ONE, curveThrough({{150, ll.y + 4}, {150, ll.y + 3}})),
                playingPlayer(PLAYER_TWO, curveThrough({{ur.x - 4, 200}, {ur.x - 3, 200}})),
                playingPlayer(PLAYER_THREE, curveThrough({{300, 150}, {300, 151}}))};
    players_[0]->enableBreakingThroughWalls();
    players_[1]->enableInvincible();
    run(10);
    logic_->startNewRound();
    recorder_->clear();
    frames(20);

    EXPECT_EQ(logic_->getState(), GAME_STATE_PLAYING);
    EXPECT_TRUE(recorder_->events.empty());
    const Vec2 a = players_[0]->getCurve().getHead().start();
    const Vec2 b = players_[1]->getCurve().getHead().start();
    EXPECT_GT(a.y, ur.y - 12);  // came in at the top, moving down
    EXPECT_NEAR(a.x, 150, 1e-3f);
    EXPECT_LT(b.x, ll.x + 16);  // came in at the left, moving right
    EXPECT_NEAR(b.y, 200, 1e-3f);
    for (const auto& p : players_) {
        EXPECT_TRUE(p->isPlaying());
    }
}

// Four scripted players play whole rounds through the director until one wins.
TEST_F(CurveGameLogicMatchTest, AScriptedHeadlessMatchPlaysRoundsUntilAWinner) {
    RandomSeed::seedWith(31);
    for (int i = 0; i < 4; ++i) {
        // Periods are 17, 28, 39 and 50 frames, and adding i shifts the start: player 0 goes
        // straight for frames 0 to 16, left for 17 to 33, straight again, then right, while player
        // 1 begins with a left turn.
        const int period = 17 + 11 * i;
        players_.push_back(boost::make_shared<ScriptedPlayer>(PlayerNumber(i), [period, i](int frame) {
            const int phase = (frame / period + i) % 4;
            return phase == 1 ? DIRECTION_LEFT : phase == 3 ? DIRECTION_RIGHT : DIRECTION_STRAIGHT;
        }));
    }
    run(12);

    int rounds = 0;
    // Both loops have a cap, 60 rounds and 7200 frames (120 s of play), so a match that never ends
    // fails instead of hanging.
    while (logic_->getState() != GAME_STATE_FINISHED && rounds < 60) {
        ++rounds;
        logic_->initializeNewRound();
        logic_->startNewRound();
        recorder_->clear();
        int frame = 0;
        while (logic_->getState() == GAME_STATE_PLAYING && frame < 60 * 120) {
            frames(1);
            ++frame;
        }
        ASSERT_NE(logic_->getState(), GAME_STATE_PLAYING) << "round " << rounds << " never ended";
        // One head-on event stands for two deaths. A round of four ends with one player left or
        // none: three single deaths give 3, two single deaths and a head-on crash give 4.
        const std::size_t deaths = recorder_->count(EVENT_PLAYER_HITS_SELF) +
                                   recorder_->count(EVENT_PLAYER_HITS_WALL) +
                                   recorder_->count(EVENT_PLAYER_HITS_OTHER_PLAYER) +
                                   2 * recorder_->count(EVENT_PLAYER_HITS_HEAD_HEAD);
        EXPECT_GE(deaths, 3u) << "round " << rounds;
        EXPECT_LE(deaths, 4u) << "round " << rounds;
        EXPECT_EQ(recorder_->count(EVENT_GAME_ROUND_ENDED) + recorder_->count(EVENT_GAME_FINISHED), 1u);
        EXPECT_TRUE(recorder_->events.back() == EVENT_GAME_ROUND_ENDED ||
                    recorder_->events.back() == EVENT_GAME_FINISHED);
    }
    ASSERT_EQ(logic_->getState(), GAME_STATE_FINISHED);
    const auto winner = logic_->getWinner();
    ASSERT_TRUE(winner);
    EXPECT_GE(winner->getPoints(), 12u);
    for (const auto& p : players_) {
        if (p != winner) {
            // Strictly fewer, so a tie at the top may not end the match.
            EXPECT_LT(p->getPoints(), winner->getPoints());
        }
    }
    EXPECT_GE(rounds, 3);
    EXPECT_EQ(countHumanPlayers(players_), 0u);

    recorder_->clear();
    frames(30);
    EXPECT_TRUE(recorder_->events.empty());
}

}  // namespace
}  // namespace zeltrix::test
