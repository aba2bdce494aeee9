#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/AIPlayer.h"
#include "ai/InlinePlanning.h"
#include "app/CommandLine.h"
#include "app/MatchStart.h"
#include "menus/AppDelegate.h"
#include "menus/DataPrivacyScene.h"
#include "menus/MatchLauncher.h"
#include "menus/MenusTestSupport.h"
#include "menus/StoredSettings.h"
#include "menus/TitleSceneMobile.h"
#include "model/PlayerModel.h"
#include "model/RandomSeed.h"
#include "platform/engine/Application.h"
#include "platform/engine/RefPtr.h"
#include "scene/BackToMainMenuScene.h"
#include "scene/CurveGameScene.h"

namespace app {
namespace {

using namespace zeltrix;

// The game launched as the zeltrix command launches it, then started as its command line
// asks; CPU players plan inside the frame from a fixed seed.
class MatchStartTest : public zeltrix::testing::MenusTest {
protected:
    zeltrix::testing::InlinePlanning planning_;

    void TearDown() override {
        start_.reset();
        host_.reset();
        MatchLauncher::setFactory(nullptr);
        MenusTest::TearDown();
        delegate_.reset();
    }

    void launch(const std::vector<std::string_view>& arguments) {
        const CommandLine::Result parsed = CommandLine::parse(arguments);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        delegate_ = std::make_unique<AppDelegate>(ZELTRIX_TEST_RESOURCES);
        host_ = std::make_unique<engine::Application>(*delegate_, *backend_);
        ASSERT_TRUE(host_->launch());
        RandomSeed::seedWith(7);
        bool failed = true;
        start_ = startFromCommandLine(parsed.options, *director_, failed);
        ASSERT_FALSE(failed);
    }
    // The back key, then yes in the leave dialog.
    void leaveThroughTheDialog() {
        releaseKey(engine::KeyCode::Escape);
        wait(0.5f);
        auto* dialog = dynamic_cast<BackToMainMenuScene*>(director_->getRunningScene());
        ASSERT_NE(dialog, nullptr);
        tap(dialog->getYesButton());
    }
    CurveGameScene* runningMatch() const {
        return dynamic_cast<CurveGameScene*>(director_->getRunningScene());
    }

    std::unique_ptr<AppDelegate> delegate_;
    std::unique_ptr<engine::Application> host_;
    std::unique_ptr<MatchStart> start_;
};

TEST_F(MatchStartTest, WithoutAMatchTheMenusRunAsUsual) {
    launch({"--windowed", "800x600"});
    EXPECT_EQ(start_, nullptr);
    wait(4.1f);
    EXPECT_NE(dynamic_cast<DataPrivacyScene*>(director_->getRunningScene()), nullptr)
        << "a first start: the splash, then the privacy question";
}

TEST_F(MatchStartTest, MatchSeatsAndStoredOptionsGoToTheMatchAndLeavingLandsOnTheTitle) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(settings::kPointsToVictory, 3);
    store->setIntegerForKey(settings::kCurveSpeed, 7);
    store->setIntegerForKey(settings::kCurveRadius, 2);
    store->setBoolForKey(settings::kPowerUpKeys[POWER_UP_SPEED_UP], false);
    store->setBoolForKey(settings::kPowerUpKeys[POWER_UP_BREAK_THROUGH_WALLS], false);
    std::vector<MatchSetup> launched;
    MatchLauncher::setFactory([&launched](const MatchSetup& s) -> engine::Scene* {
        launched.push_back(s);
        std::vector<PowerUpType> kinds;
        for (int k : s.powerUps) {
            kinds.push_back(static_cast<PowerUpType>(k));
        }
        return CurveGameScene::create(
            s.types[0], s.types[1], s.types[2], s.types[3], static_cast<unsigned>(s.pointsToVictory),
            static_cast<unsigned>(s.curveSpeed), static_cast<unsigned>(s.curveRadius), kinds);
    });

    launch({"--match", "human,hard,none,easy"});
    ASSERT_NE(start_, nullptr);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_TRUE(zeltrix::testing::sameSetup(
        launched[0], {{PLAYER_TYPE_HUMAN, PLAYER_TYPE_HARD_CPU, PLAYER_TYPE_NONE, PLAYER_TYPE_EASY_CPU},
                      3,
                      7,
                      2,
                      {0, 1, 3, 4}}));

    CurveGameScene* match = runningMatch();
    ASSERT_NE(match, nullptr) << "no splash, no consent, no menus";
    EXPECT_FALSE(match->isAutostart());
    ASSERT_EQ(match->getPlayers().size(), 3u);
    EXPECT_FALSE(match->getPlayers()[0]->isCPUPlayer());
    EXPECT_EQ(match->getPlayers()[2]->getPlayerNumber(), PLAYER_FOUR);
    EXPECT_EQ(director_->sceneStackSize(), 2u);
    EXPECT_NE(dynamic_cast<TitleSceneMobile*>(start_->title()), nullptr);

    wait(2.0f);
    EXPECT_EQ(match->getGameLogic()->getState(), GAME_STATE_WAITING)
        << "without autostart nobody presses start";
    ASSERT_NO_FATAL_FAILURE(leaveThroughTheDialog());
    wait(1.0f);
    auto* title = dynamic_cast<TitleSceneMobile*>(director_->getRunningScene());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title, start_->title());
    EXPECT_EQ(director_->sceneStackSize(), 1u);
    EXPECT_EQ(start_->currentMatch(), nullptr);
    EXPECT_NE(title->getBubbleSlotBar(), nullptr) << "the player selection is there to play from";
    EXPECT_NE(title->getBubbleViewBar(), nullptr);
    wait(5.0f);
    EXPECT_EQ(director_->getRunningScene(), title) << "leaving by the dialog starts no new match";
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(MatchStartTest, DemoPlaysRoundsToAWinnerThenStartsAFreshMatchOfTheSameSeats) {
    // Four players give at most three points a round: five take two rounds or more.
    engine::UserDefault::getInstance()->setIntegerForKey(settings::kPointsToVictory, 5);
    launch({"--demo"});
    ASSERT_NE(start_, nullptr);
    engine::RefPtr<CurveGameScene> first(runningMatch());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isAutostart());
    ASSERT_EQ(first->getPlayers().size(), 4u);
    for (const auto& player : first->getPlayers()) {
        EXPECT_TRUE(player->isCPUPlayer());
    }

    int rounds = 0;
    bool wasPlaying = false;
    // At most ten minutes of play.
    for (int frame = 0; frame < 36000 && start_->matchesStarted() < 2; ++frame) {
        step();
        const bool playing = first->getGameLogic()->getState() == GAME_STATE_PLAYING;
        rounds += wasPlaying && !playing ? 1 : 0;
        wasPlaying = playing;
    }
    ASSERT_EQ(start_->matchesStarted(), 2u) << "a fresh match follows the winner";
    EXPECT_EQ(first->getGameLogic()->getState(), GAME_STATE_FINISHED);
    ASSERT_TRUE(first->getGameLogic()->getWinner());
    EXPECT_GE(first->getGameLogic()->getWinner()->getPoints(), 5u);
    EXPECT_GE(rounds, 2);

    wait(0.5f);
    CurveGameScene* second = runningMatch();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
    EXPECT_EQ(second, start_->currentMatch());
    EXPECT_EQ(director_->sceneStackSize(), 2u) << "still over the one title";
    EXPECT_TRUE(second->isAutostart());
    EXPECT_EQ(second->getPlayers().size(), 4u);
    EXPECT_EQ(second->getGameLogic()->getPointsForVictory(), 5u);
    for (int frame = 0; frame < 600 && second->getGameLogic()->getState() != GAME_STATE_PLAYING; ++frame) {
        step();
    }
    EXPECT_EQ(second->getGameLogic()->getState(), GAME_STATE_PLAYING) << "and plays by itself";

    // Someone takes over: the leave dialog ends the demo on the title.
    ASSERT_NO_FATAL_FAILURE(leaveThroughTheDialog());
    wait(2.0f);
    EXPECT_EQ(director_->getRunningScene(), start_->title());
    EXPECT_EQ(start_->matchesStarted(), 2u);
}

}  // namespace
}  // namespace app
