// A CPU player's plan on a worker thread while the main thread writes the grid. Meant to be
// run under ThreadSanitizer as well: every read of a changing cell field must be locked.
#include <gtest/gtest.h>

#include <atomic>
#include <boost/make_shared.hpp>
#include <cmath>
#include <thread>
#include <vector>

#include "GridTestSupport.h"
#include "ai/AStar.h"
#include "ai/FieldSurvey.h"
#include "ai/FindPowerUpTargetManager.h"
#include "ai/SimpleCostCalculation.h"
#include "ai/SimplePrediction.h"
#include "ai/SurveyCost.h"
#include "model/Section.h"

namespace zeltrix::test {
namespace {

using PlanningConcurrencyTest = GridTest;

void expectChainTowards(const std::vector<FieldIndex>& path, const FieldIndex& goal) {
    if (path.empty()) {
        return;
    }
    EXPECT_EQ(path.back(), goal);
    for (std::size_t i = 1; i < path.size(); ++i) {
        EXPECT_TRUE(isNeighborStep(path[i - 1], path[i]));
    }
}

TEST_F(PlanningConcurrencyTest, PlansStayWellFormedWhileTheGridIsWritten) {
    // The hard player's assembly: its step cost reads the survey its goal chooser takes.
    auto survey = boost::make_shared<FieldSurvey>(*grid_, PLAYER_ONE);
    AStar search(boost::make_shared<SimplePrediction>(grid_), boost::make_shared<SurveyCost>(survey), grid_);
    FindPowerUpTargetManager targets(grid_, survey);
    const engine::Vec2 head = centerOf(FieldIndex{20, 30});
    const FieldIndex start = grid_->fastFindField(head);
    std::atomic<bool> done{false};
    std::atomic<int> frames{0};

    grid_->beginConcurrentReads();
    std::thread worker([&] {
        // At least a dozen plans, and plans until the main thread has written for a while.
        for (int plan = 0; plan < 12 || frames.load(std::memory_order_relaxed) < 3000; ++plan) {
            const FieldIndex goal = targets.nextGoal(head, engine::Vec2(0.0f, 1.0f));
            EXPECT_TRUE(Grid::inBounds(goal));
            const std::vector<FieldIndex> toGoal = search(start, goal);
            expectChainTowards(toGoal, goal);
            const FieldIndex rest = targets.nextGoal();
            expectChainTowards(search(goal, rest), rest);
        }
        grid_->endConcurrentReads();
        done.store(true, std::memory_order_release);
    });

    // Meanwhile: heads crawl across the field, power-ups come and go, rounds restart.
    const engine::Vec2 centre = Constants::screenCenter(0, 0);
    int frame = 0;
    while (!done.load(std::memory_order_acquire)) {
        const float t = static_cast<float>(frame) * 0.02f;
        for (int trail = 0; trail < 3; ++trail) {
            const float phase = t + 2.1f * static_cast<float>(trail);
            const engine::Vec2 tip(centre.x + 190.0f * std::sin(phase),
                                   centre.y + 100.0f * std::sin(1.7f * phase));
            grid_->updateGridWithHead(
                boost::make_shared<Section>(tip, tip - engine::Vec2(1, 0), Section::SOLID));
            grid_->noteHead(static_cast<PlayerNumber>(trail + 1), tip, engine::Vec2(1, 0));
        }
        const engine::Vec2 powerUp = centerOf(FieldIndex{5 + frame % 20, 8 + (frame * 7) % 40});
        grid_->addPowerUpToGrid(powerUp, static_cast<PowerUpType>(frame % 6));
        if (frame % 3 == 0) {
            grid_->removePowerUpFromGrid(powerUp);
        }
        if (frame % 500 == 499) {
            grid_->resetGrid();
        }
        frames.store(++frame, std::memory_order_relaxed);
    }
    worker.join();
}

}  // namespace
}  // namespace zeltrix::test
