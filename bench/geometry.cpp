// Costs of the per-frame geometry work: collision tests of one head against a long curve,
// and stamping and reading the occupancy grid.
#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include "model/Curve.h"
#include "model/CurveManipulator.h"
#include "model/Grid.h"
#include "model/RandomSeed.h"
#include "platform/engine/Director.h"

using namespace zeltrix;
using engine::Vec2;

namespace {

// A curve of about `sections` sections winding over the field, and the manipulator that grew it.
boost::shared_ptr<Curve> longCurve(int sections) {
    engine::Director::getInstance()->setDesignResolutionSize(480.0f, 320.0f);
    // A fixed seed makes any random draws during growth repeat, so every run measures the same
    // curve.
    RandomSeed::seedWith(7u);
    auto curve = boost::make_shared<Curve>();
    // This first section starts and ends at (240, 160), so its two points give no direction and
    // (1, 0) is passed explicitly.
    curve->addSectionAtFront(
        boost::make_shared<Section>(Vec2(240, 160), Vec2(240, 160), Vec2(1, 0), Section::SOLID));
    CurveManipulator manipulator(curve, 60.0f);
    // Counts sections, not calls, so the result holds at least the number asked for. Each call
    // advances one frame: 35 units/s at 60 frames/s is about 0.58 units.
    while (static_cast<int>(curve->getSections().size()) < sections) {
        manipulator.expandHeadSectionInDirection(DIRECTION_LEFT, 35.0f / 60.0f);
    }
    return curve;
}

void BM_FastTestOfAHeadAgainstACurve(benchmark::State& state) {
    const auto curve = longCurve(static_cast<int>(state.range(0)));
    const Section head(Vec2(300, 160), Vec2(299, 160), Section::SOLID);
    for (auto _ : state) {
        int hits = 0;
        for (const auto& section : curve->getSections()) {
            hits += head.fastIntersectingWithSection(*section) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    // One item is one head-against-section test, so the reported rate is tests per second, based
    // on the requested 3000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FastTestOfAHeadAgainstACurve)->Arg(3000);

void BM_ExactSectionTest(benchmark::State& state) {
    // The two centre lines really cross, near (9.23, 9.62), so the test has a true hit to work
    // out.
    const Section a(Vec2(10, 10), Vec2(8, 9), Section::SOLID);
    const Section b(Vec2(9, 11), Vec2(9.5f, 8), Section::SOLID);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.intersectingWithSection(b));
    }
}
BENCHMARK(BM_ExactSectionTest);

void BM_GrowCurveOneFrame(benchmark::State& state) {
    auto curve = longCurve(10);
    CurveManipulator manipulator(curve, 10.0f);
    // The curve is not put back between iterations, so each one continues from where the last left
    // the head.
    for (auto _ : state) {
        manipulator.expandHeadSectionInDirection(DIRECTION_LEFT, 35.0f / 60.0f);
    }
}
BENCHMARK(BM_GrowCurveOneFrame);

void BM_GridStamp(benchmark::State& state) {
    engine::Director::getInstance()->setDesignResolutionSize(480.0f, 320.0f);
    const auto grid = Grid::sharedGrid();
    const auto head = boost::make_shared<Section>(Vec2(240, 160), Vec2(239, 160), Section::SOLID);
    for (auto _ : state) {
        grid->updateGridWithHead(head);
    }
    // The grid is shared by the whole process; without this the stamps would carry over into the
    // benchmarks that run later.
    grid->restoreInitialState();
}
BENCHMARK(BM_GridStamp);

void BM_GridReadAllCells(benchmark::State& state) {
    engine::Director::getInstance()->setDesignResolutionSize(480.0f, 320.0f);
    const auto grid = Grid::sharedGrid();
    for (auto _ : state) {
        // Summing the costs and handing over the total keeps the compiler from dropping the reads.
        // One iteration covers the whole grid, not one cell.
        long sum = 0;
        for (int i = 0; i < Grid::kRows; ++i) {
            for (int j = 0; j < Grid::kColumns; ++j) {
                sum += grid->readField({i, j}).cost;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_GridReadAllCells);

}  // namespace

BENCHMARK_MAIN();
