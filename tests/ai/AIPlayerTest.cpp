/*
 * Checks when a CPU player plans, which search results it applies or drops, and where its plans
 * lead. The tests move time on by calling update(kFrame) and recognise a new plan by planVersion()
 * or by the path itself. Inline mode keeps a search within the update call; the threaded tests
 * hold searches at a gate so that a reset or the player's destruction happens while one is surely
 * running.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "AIPlayerTestSupport.h"
#include "ai/AIRenderHelper.h"
#include "ai/FindPowerUpTargetManager.h"
#include "ai/PlayerModelCreator.h"
#include "model/Curve.h"
#include "model/Section.h"

namespace zeltrix::test {
namespace {

// The path a player holds after resetPlayer() until a search result replaces it. A path still
// equal to this means that no plan has been applied since the reset.
const std::vector<FieldIndex> kResetPlan = {{15, 27}, {7, 13}};

TEST_F(AIPlayerTest, FirstPlanArrivesAQuarterSecondPlusAFrameAfterTheStart) {
    auto model = PlayerModelCreator::createDefaultAIPlayer(PLAYER_ONE, 36.0f, 10.0f);
    auto& player = static_cast<AIPlayer&>(*model);
    player.setPlanningMode(PlanningMode::Inline);
    // Lower right: the centre lies ahead along the reset plan, so the head makes for it.
    player.resetPlayer({360.0f, 100.0f});
    // Read after the reset, because the reset sets a path of its own and the loop must react only
    // to the plan that follows it.
    const std::uint64_t resetVersion = player.getMovementManager().planVersion();

    // Stays -1 if no plan comes within 30 frames, which then fails the lower bound below.
    int planFrame = -1;
    for (int frame = 1; frame <= 30 && planFrame < 0; ++frame) {
        player.update(kFrame);
        if (player.getMovementManager().planVersion() != resetVersion) {
            planFrame = frame;
        } else {
            EXPECT_EQ(player.getMovementManager().currentTarget(), (FieldIndex{15, 27})) << "frame " << frame;
        }
    }
    // 15 frames make the quarter second; the timer may end a rounding step short of zero.
    EXPECT_GE(planFrame, 16);
    EXPECT_LE(planFrame, 17);
    EXPECT_NE(player.getMovementManager().getPath(), kResetPlan);
}

TEST_F(AIPlayerTest, NothingHappensWhileWaiting) {
    auto counters = boost::make_shared<GatedTargetManager::Counters>();
    // The gate starts open, so a search would run through and be counted. Without a resetPlayer()
    // call the player is still waiting: 60 frames are a full second, yet the quarter-second timer
    // has not moved.
    auto player = gatedPlayer(counters, PlanningMode::Inline, true);
    for (int frame = 0; frame < 60; ++frame) {
        player->update(kFrame);
    }
    EXPECT_EQ(enteredCount(*counters), 0);
    EXPECT_FLOAT_EQ(player->getAiTimer(), 0.25f);
}

TEST_F(AIPlayerTest, APlanStartedBeforeAResetIsNotAppliedAndNoSecondSearchJoinsIt) {
    auto counters = boost::make_shared<GatedTargetManager::Counters>();
    auto player = gatedPlayer(counters, PlanningMode::Threaded);
    AIRenderHelper* helper = AIRenderHelper::create();
    player->setRenderHelder(helper);
    player->resetPlayer(startLeft_);

    ASSERT_GT(stepUntilSearching(*player), 0);
    // A search counts as running before its worker need have reached the goal choice. Waiting for
    // the entry makes sure that the reset below falls in the middle of the search.
    ASSERT_TRUE(waitUntilEntered(*counters, 1));
    player->resetPlayer(startRight_);
    // Ticks that come while the old search runs are lost: the A* is not shared.
    for (int frame = 0; frame < 45; ++frame) {
        player->update(kFrame);
    }
    EXPECT_EQ(enteredCount(*counters), 1);
    EXPECT_TRUE(player->isSearchRunning());

    openGate(*counters);
    // Opening the gate only lets the worker go on; the search must have ended before the path can
    // be checked.
    player->waitForSearch();
    EXPECT_FALSE(player->isSearchRunning());
    EXPECT_EQ(player->getMovementManager().getPath(), kResetPlan);
    // The helper receives the plans that are applied, so its empty path shows that the old result
    // was dropped there too.
    EXPECT_TRUE(helper->getPath().empty());

    // The next search is not held back by the discarded one and is applied.
    for (int frame = 0; frame < 40 && enteredCount(*counters) < 2; ++frame) {
        player->update(kFrame);
    }
    player->waitForSearch();
    EXPECT_EQ(enteredCount(*counters), 2);
    EXPECT_NE(player->getMovementManager().getPath(), kResetPlan);
    EXPECT_EQ(helper->getPath(), player->getMovementManager().getPath());
}

TEST_F(AIPlayerTest, EndingAMatchWhileSearchesRunWaitsForThem) {
    auto counters = boost::make_shared<GatedTargetManager::Counters>();
    std::vector<boost::shared_ptr<AIPlayer>> players;
    const engine::Vec2 starts[] = {{120.0f, 100.0f}, {120.0f, 220.0f}, {360.0f, 220.0f}, {360.0f, 100.0f}};
    for (const engine::Vec2& start : starts) {
        players.push_back(gatedPlayer(counters, PlanningMode::Threaded));
        players.back()->resetPlayer(start);
    }
    for (auto& player : players) {
        ASSERT_GT(stepUntilSearching(*player), 0);
    }
    ASSERT_TRUE(waitUntilEntered(*counters, 4));

    // Open the gate only a while after the players are being destroyed.
    std::thread opener([counters] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        openGate(*counters);
    });
    players.clear();
    // Each destructor returned only after its search had finished.
    EXPECT_EQ(finishedCount(*counters), 4);
    // A std::thread that is still joinable when destroyed ends the program, so the join has to
    // come before the end of the test.
    opener.join();
}

// Two CPU players with searches on their worker threads when the process ends: the
// searches may go on reading the grid while static objects are torn down.
[[noreturn]] void exitWhileSearching() {
    // This runs in the child process of a death test without the fixture, so it sets up the window
    // size and the grid itself.
    engine::Director::getInstance()->setDesignResolutionSize(480, 320);
    Grid::sharedGrid()->resetGrid();
    AIPlayer::setDefaultPlanningMode(PlanningMode::Threaded);
    // The vector is never deleted, so no player's destructor runs and waits for its search before
    // the process ends.
    auto* players = new std::vector<boost::shared_ptr<PlayerModel>>();
    const engine::Vec2 starts[] = {{120.0f, 100.0f}, {360.0f, 220.0f}};
    for (const engine::Vec2& start : starts) {
        players->push_back(PlayerModelCreator::createDefaultAIPlayer(PLAYER_ONE, 36.0f, 10.0f));
        players->back()->resetPlayer(start);
    }
    // The first plan is due on frame 16 or 17, so the searches have only just started when the
    // process exits.
    for (int frame = 0; frame < 17; ++frame) {
        for (auto& player : *players) {
            player->update(kFrame);
        }
    }
    std::exit(0);
}

TEST(AIPlayerExitTest, TheProgramMayEndWhileSearchesRun) {
    // The threadsafe style runs the test binary afresh for the child instead of carrying on from a
    // fork of a process that may already have had threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitWhileSearching(), ::testing::ExitedWithCode(0), "");
}

TEST_F(AIPlayerTest, AHeadOutsideTheGridKeepsThePreviousPlan) {
    auto counters = boost::make_shared<GatedTargetManager::Counters>();
    auto player = gatedPlayer(counters, PlanningMode::Inline, true);
    // Just beyond the right wall (column 54 and more), too slow to come back in.
    auto slow = boost::make_shared<AIPlayer>(PLAYER_TWO, grid_, searchOn(grid_),
                                             boost::make_shared<GatedTargetManager>(grid_, counters, true),
                                             0.001f, 10.0f);
    slow->setPlanningMode(PlanningMode::Inline);
    slow->resetPlayer(Constants::fieldLowerRight() + engine::Vec2{1.0f, 100.0f});
    // Guards the premise: if the head were inside the grid, the checks below would test ordinary
    // planning.
    ASSERT_FALSE(Grid::inBounds(grid_->fastFindField(slow->getCurve().getHead().start())));
    const std::vector<FieldIndex> previous = {{20, 30}, {20, 31}, {20, 32}};
    // A path unlike the reset plan, so that keeping it can be told apart from falling back to the
    // reset plan.
    slow->getMovementManager().setCurrentTargetPath(previous);

    for (int frame = 0; frame < 40; ++frame) {
        slow->update(kFrame);
    }
    EXPECT_EQ(slow->getMovementManager().getPath(), previous);
    // The player does not even ask for a goal while its head is off the grid, though 40 frames are
    // well past the planning delay.
    EXPECT_EQ(enteredCount(*counters), 0);
    EXPECT_FALSE(slow->isSearchRunning());
}

// The first plan of a player, run inline.
std::vector<FieldIndex> firstPlan(AIPlayer& player, const engine::Vec2& start) {
    player.setPlanningMode(PlanningMode::Inline);
    player.resetPlayer(start);
    const std::uint64_t resetVersion = player.getMovementManager().planVersion();
    // If no new plan comes within 30 frames, half a second, the loop just ends and the caller gets
    // the reset plan.
    for (int frame = 0; frame < 30 && player.getMovementManager().planVersion() == resetVersion; ++frame) {
        player.update(kFrame);
    }
    return player.getMovementManager().getPath();
}

TEST_F(AIPlayerTest, HardPlayerWithoutPowerUpsPlansIntoOpenSpaceAheadNotToAFixedCell) {
    struct Case {
        engine::Vec2 start;
        const char* name;
    };
    // The first plan starts from the start section's heading, which is random; what must
    // hold is that the goal lies where the head is going and differs between heads.
    const Case cases[] = {
        {startLeft_, "lower left"}, {startRight_, "upper right"}, {{380.0f, 90.0f}, "lower right"}};
    std::vector<FieldIndex> goals;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        AIRenderHelper* helper = AIRenderHelper::create();
        auto model = PlayerModelCreator::createBetterPowerUpFindingAIPlayer(PLAYER_ONE, 36.0f, 10.0f, helper);
        auto& player = static_cast<AIPlayer&>(*model);
        const std::vector<FieldIndex> plan = firstPlan(player, c.start);
        ASSERT_FALSE(plan.empty());
        EXPECT_EQ(helper->getPath(), plan);
        EXPECT_EQ(std::find(plan.begin(), plan.end(), fallbackField), plan.end());
        const Section& head = player.getCurve().getHead();
        const engine::Vec2 toGoal = grid_->getFieldInformation(plan.back())->center - head.start();
        // A positive dot product puts the goal less than 90 degrees off the direction of travel.
        // With a heading of (1, 0) and a goal 30 right and 40 up, the product is 30 and the
        // distance 50, so both checks pass.
        EXPECT_GT(toGoal.dot((head.start() - head.end()).normalized()), 0.0f);
        EXPECT_GE(toGoal.length(), 24.0f);
        goals.push_back(plan.back());
    }
    EXPECT_NE(goals[0], goals[1]);
    EXPECT_NE(goals[1], goals[2]);
}

TEST_F(AIPlayerTest, EasyPlayerPlanEndsWithItsBlockTwice) {
    auto model = PlayerModelCreator::createDefaultAIPlayer(PLAYER_ONE, 36.0f, 10.0f);
    const std::vector<FieldIndex> plan = firstPlan(static_cast<AIPlayer&>(*model), startLeft_);
    ASSERT_GE(plan.size(), 2u);
    // A separate TargetManager on the same grid names the expected block, so the test does not
    // depend on a fixed cell.
    const FieldIndex block = TargetManager(grid_).nextGoal();
    EXPECT_EQ(plan[plan.size() - 1], block);
    EXPECT_EQ(plan[plan.size() - 2], block);
}

TEST_F(AIPlayerTest, HardPlayerPlansToAnExtraPointOnASafeWay) {
    // Straight ahead of the head, in the open: the plan goes there and on.
    auto hard = PlayerModelCreator::createBetterPowerUpFindingAIPlayer(PLAYER_TWO, 36.0f, 10.0f, nullptr);
    auto& player = static_cast<AIPlayer&>(*hard);
    player.setPlanningMode(PlanningMode::Inline);
    player.resetPlayer(startLeft_);
    // One frame is far short of the planning delay, so the power-up is on the grid before the
    // first search looks at it.
    player.update(kFrame);
    const Section& head = player.getCurve().getHead();
    const engine::Vec2 ahead = head.start() + (head.start() - head.end()).normalized() * 60.0f;
    const FieldIndex powerUp = grid_->fastFindField(ahead);
    grid_->addPowerUpToGrid(grid_->getFieldInformation(powerUp)->center, POWER_UP_ADD_POINT);
    const std::uint64_t version = player.getMovementManager().planVersion();
    for (int frame = 0; frame < 30 && player.getMovementManager().planVersion() == version; ++frame) {
        player.update(kFrame);
    }
    const std::vector<FieldIndex> plan = player.getMovementManager().getPath();
    EXPECT_NE(std::find(plan.begin(), plan.end(), powerUp), plan.end());
}

TEST_F(AIPlayerTest, OnlyTheFactoryCPUPlayersAreCPUPlayers) {
    // The player from createPlayer() is the counterexample: without it, an isCPUPlayer() that
    // returned true for everyone would pass.
    EXPECT_FALSE(PlayerModelCreator::createPlayer(PLAYER_ONE, 36.0f, 10.0f)->isCPUPlayer());
    EXPECT_TRUE(PlayerModelCreator::createDefaultAIPlayer(PLAYER_TWO, 36.0f, 10.0f)->isCPUPlayer());
    EXPECT_TRUE(PlayerModelCreator::createBetterPowerUpFindingAIPlayer(PLAYER_THREE, 36.0f, 10.0f, nullptr)
                    ->isCPUPlayer());
}

}  // namespace
}  // namespace zeltrix::test
