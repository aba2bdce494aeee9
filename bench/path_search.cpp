// One CPU player's planning work: a path search over an open grid and over one crossed by
// trails, and the two goal scans.
#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>
#include <cmath>
#include <thread>
#include <vector>

#include "ai/AStar.h"
#include "ai/FieldSurvey.h"
#include "ai/FindPowerUpTargetManager.h"
#include "ai/SimpleCostCalculation.h"
#include "ai/SimplePrediction.h"
#include "ai/TargetManager.h"
#include "model/Constants.h"
#include "model/Grid.h"
#include "model/Section.h"
#include "platform/engine/Director.h"

namespace {

using namespace zeltrix;

Grid* freshGrid() {
    engine::Director::getInstance()->setDesignResolutionSize(480, 320);
    Grid* grid = Grid::sharedGrid().get();
    grid->restoreInitialState();
    grid->resetGrid();
    return grid;
}

// Four curves of 20 s each at the default speed (35 units/s, 60 frames/s), stamped frame by
// frame: two waves across the field, one up and down, one loop round the centre.
Grid* trailGrid() {
    Grid* grid = freshGrid();
    const engine::Vec2 centre = Constants::screenCenter(0, 0);
    const float step = 35.0f / 60.0f;
    const int frames = 20 * 60;
    for (int curve = 0; curve < 4; ++curve) {
        engine::Vec2 previous;
        for (int frame = 0; frame <= frames; ++frame) {
            const float s = static_cast<float>(frame) * step;  // units along the curve
            engine::Vec2 tip;
            switch (curve) {
                case 0:
                    tip = {centre.x - 210.0f + s * 0.6f, centre.y + 60.0f + 30.0f * std::sin(s / 40.0f)};
                    break;
                case 1:
                    tip = {centre.x + 210.0f - s * 0.6f, centre.y - 60.0f + 30.0f * std::sin(s / 35.0f)};
                    break;
                case 2:
                    tip = {centre.x + 40.0f * std::sin(s / 50.0f), centre.y - 115.0f + std::fmod(s, 230.0f)};
                    break;
                default:
                    tip = {centre.x + 90.0f * std::cos(s / 90.0f), centre.y + 70.0f * std::sin(s / 90.0f)};
                    break;
            }
            if (frame > 0) {
                grid->updateGridWithHead(boost::make_shared<Section>(tip, previous, Section::SOLID));
            }
            previous = tip;
        }
    }
    return grid;
}

AStar makeSearch(Grid* grid) {
    return AStar(boost::make_shared<SimplePrediction>(grid), boost::make_shared<SimpleCostCalculation>(grid),
                 grid);
}

void runSearch(benchmark::State& state, Grid* grid, FieldIndex start, FieldIndex goal) {
    AStar search = makeSearch(grid);
    std::size_t length = 0;
    for (auto _ : state) {
        const std::vector<FieldIndex> path = search(start, goal);
        length = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["pathCells"] = static_cast<double>(length);
}

// The same on a thread of its own, as a CPU player's worker searches: every cost read takes
// the cell's lock there (the thread that built the grid reads without).
void runSearchOnWorker(benchmark::State& state, Grid* grid, FieldIndex start, FieldIndex goal) {
    grid->beginConcurrentReads();
    std::thread worker([&] {
        runSearch(state, grid, start, goal);
        grid->endConcurrentReads();
    });
    worker.join();
}

void BM_SearchOpenGridCornerToCorner(benchmark::State& state) {
    runSearch(state, freshGrid(), FieldIndex{1, 1}, FieldIndex{29, 52});
}
BENCHMARK(BM_SearchOpenGridCornerToCorner)->Unit(benchmark::kMicrosecond);

void BM_SearchTrailGridCornerToCorner(benchmark::State& state) {
    runSearch(state, trailGrid(), FieldIndex{1, 1}, FieldIndex{29, 52});
}
BENCHMARK(BM_SearchTrailGridCornerToCorner)->Unit(benchmark::kMicrosecond);

void BM_SearchTrailGridCornerToCornerOnWorker(benchmark::State& state) {
    runSearchOnWorker(state, trailGrid(), FieldIndex{1, 1}, FieldIndex{29, 52});
}
BENCHMARK(BM_SearchTrailGridCornerToCornerOnWorker)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What a CPU player plans: from a head beside a trail to the emptiest block.
void BM_SearchTrailGridToEmptiestBlock(benchmark::State& state) {
    Grid* grid = trailGrid();
    TargetManager targets(grid);
    runSearch(state, grid, FieldIndex{15, 5}, targets.nextGoal());
}
BENCHMARK(BM_SearchTrailGridToEmptiestBlock)->Unit(benchmark::kMicrosecond);

// Every reachable cell expanded: a goal in row 0 is never reached.
void BM_SearchTrailGridUnreachableGoal(benchmark::State& state) {
    runSearch(state, trailGrid(), FieldIndex{15, 27}, FieldIndex{0, 27});
}
BENCHMARK(BM_SearchTrailGridUnreachableGoal)->Unit(benchmark::kMicrosecond);

void BM_SearchTrailGridUnreachableGoalOnWorker(benchmark::State& state) {
    runSearchOnWorker(state, trailGrid(), FieldIndex{15, 27}, FieldIndex{0, 27});
}
BENCHMARK(BM_SearchTrailGridUnreachableGoalOnWorker)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_EmptiestBlock(benchmark::State& state) {
    TargetManager targets(trailGrid());
    for (auto _ : state) {
        benchmark::DoNotOptimize(targets.nextGoal());
    }
}
BENCHMARK(BM_EmptiestBlock)->Unit(benchmark::kMicrosecond);

// The hard player's goal: a survey of the field from the head, then its safe power-up or
// open space.
void BM_HardGoal(benchmark::State& state) {
    Grid* grid = trailGrid();
    const engine::Vec2 centre = Constants::screenCenter(0, 0);
    grid->addPowerUpToGrid(centre + engine::Vec2(-150, 90), POWER_UP_ADD_POINT);
    grid->addPowerUpToGrid(centre + engine::Vec2(120, -20), POWER_UP_SPEED_UP);
    grid->addPowerUpToGrid(centre + engine::Vec2(10, 100), POWER_UP_INVINCIBLE);
    FindPowerUpTargetManager targets(grid, boost::make_shared<FieldSurvey>(*grid, PLAYER_ONE));
    const engine::Vec2 head = centre + engine::Vec2(-200, -100);
    for (auto _ : state) {
        benchmark::DoNotOptimize(targets.nextGoal(head, engine::Vec2(1, 0)));
    }
}
BENCHMARK(BM_HardGoal)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
