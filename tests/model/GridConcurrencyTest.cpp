#include <gtest/gtest.h>

#include <atomic>
#include <boost/make_shared.hpp>
#include <thread>
#include <vector>

#include "GeometryTestWindow.h"
#include "model/Grid.h"
#include "model/Section.h"
#include "platform/engine/Director.h"

using namespace zeltrix;
using engine::Vec2;

namespace {

// Within a round, stamps only raise costs and tighten states (free < near < blocked).
int stateRank(GridFieldState s) {
    return s == FIELD_BLOCKED ? 2 : s == FIELD_NEAR_CURVE ? 1 : 0;
}

}  // namespace

TEST(GridConcurrencyTest, ReadersSeeMonotoneCellsWhileTheMainThreadStamps) {
    engine::Director::getInstance()->setDesignResolutionSize(480.0f, 320.0f);
    const boost::shared_ptr<Grid> grid = Grid::sharedGrid();
    grid->resetGrid();

    // Cells along row 15, which the head crosses from left to right.
    std::vector<FieldIndex> watched;
    for (int column = 1; column < 53; ++column) {
        watched.emplace_back(15, column);
        watched.emplace_back(17, column);
    }

    std::atomic<bool> stamping{true};
    std::atomic<int> violations{0};
    std::atomic<long> reads{0};
    auto reader = [&] {
        std::vector<std::int32_t> lastCost(watched.size(), 1);
        std::vector<int> lastRank(watched.size(), 0);
        Grid::FieldSnapshots all{};
        // Bounded: at most this many passes, fewer if the stamping ends first. Every other
        // pass reads the whole grid at once.
        for (int pass = 0; pass < 2000; ++pass) {
            const bool lastPass = !stamping.load();
            const bool whole = pass % 2 == 1;
            if (whole) {
                grid->readAllFields(all);
            }
            for (std::size_t k = 0; k < watched.size(); ++k) {
                const GridFieldSnapshot cell =
                    whole ? all[Grid::snapshotIndex(watched[k])] : grid->readField(watched[k]);
                const std::vector<FieldIndex> around = grid->getNeighbors(watched[k]);
                (void)grid->getFieldInformation(around.front())->center;  // immutable, read unlocked
                if (cell.cost < lastCost[k] || stateRank(cell.state) < lastRank[k]) {
                    ++violations;
                }
                lastCost[k] = cell.cost;
                lastRank[k] = stateRank(cell.state);
                ++reads;
            }
            if (lastPass) {
                break;
            }
        }
    };
    // Both readers are announced, so the stamps take the cell locks.
    grid->beginConcurrentReads();
    grid->beginConcurrentReads();
    std::thread first(reader);
    std::thread second(reader);

    for (int frame = 0; frame < 3000; ++frame) {
        const float x = 25.0f + static_cast<float>(frame % 430);
        const Vec2 tip(x, 160.0f);
        grid->updateGridWithHead(boost::make_shared<Section>(tip, tip - Vec2(0.6f, 0), Section::SOLID));
    }
    stamping = false;
    first.join();
    second.join();
    grid->endConcurrentReads();
    grid->endConcurrentReads();

    EXPECT_EQ(violations.load(), 0);
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(grid->readField({15, 27}).state, FIELD_BLOCKED);
    EXPECT_EQ(grid->readField({17, 27}).state, FIELD_NEAR_CURVE);
}

TEST(GridConcurrencyTest, WorkersFindCellsWhileTheDirectorIsReplaced) {
    // The grid keeps the geometry of its build: neither a new design size nor a new director
    // changes where a point lies, and finding a cell never reaches the director.
    engine::Director::getInstance()->setDesignResolutionSize(480.0f, 320.0f);
    Grid grid;
    grid.initializeGrid();
    engine::Director::resetInstance();
    engine::Director::getInstance()->setDesignResolutionSize(960.0f, 640.0f);

    std::atomic<bool> replacing{true};
    std::atomic<int> wrong{0};
    auto finder = [&] {
        for (int pass = 0; pass < 200; ++pass) {
            const bool lastPass = !replacing.load();
            for (int row = 0; row < Grid::kRows; ++row) {
                for (int column = 0; column < Grid::kColumns; ++column) {
                    const FieldIndex cell{row, column};
                    // Cell centres of the 480 x 320 window, and the window centre itself.
                    const Vec2 centre(28.0f + 8.0f * static_cast<float>(column),
                                      277.0f - 8.0f * static_cast<float>(row));
                    if (grid.fastFindField(centre) != cell) {
                        ++wrong;
                    }
                }
            }
            if (grid.fastFindField(Vec2(240.0f, 160.0f)) != FieldIndex{15, 27}) {
                ++wrong;
            }
            if (lastPass) {
                break;
            }
        }
    };
    std::thread first(finder);
    std::thread second(finder);
    for (int round = 0; round < 200; ++round) {
        engine::Director::resetInstance();
        engine::Director::getInstance()->setDesignResolutionSize(round % 2 == 0 ? 640.0f : 1024.0f, 480.0f);
    }
    replacing = false;
    first.join();
    second.join();
    engine::Director::resetInstance();

    EXPECT_EQ(wrong.load(), 0);
}
