// The drawing commands of one frame of a running match: the real match scene with four
// human seats (so four corner controllers), three power-ups on the field, the points
// displays, the field and four long curves. Every renderer splits its curve at the holes,
// builds its strips and dots, and the engine's renderer turns everything into window-space
// commands.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "LongCurveMatch.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "scene/CurveGameScene.h"

namespace {

struct MatchFrame {
    MatchFrame() : backend(engine::Size(960, 640), "/tmp/") {
        engine::Director::resetInstance();
        engine::NotificationCenter::resetInstance();
        director = engine::Director::getInstance();
        director->setBackend(&backend);
        director->setDesignResolutionSize(480, 320);
        engine::FileUtils::getInstance()->setSearchPaths({std::string(ZELTRIX_BENCH_RESOURCES) + "/small"});
        match = bench::startLongCurveMatch(*director);
        if (!match) {
            std::fprintf(stderr, "(resources in %s?)\n", ZELTRIX_BENCH_RESOURCES);
            std::exit(1);
        }
    }
    ~MatchFrame() {
        engine::Director::resetInstance();
        engine::NotificationCenter::resetInstance();
        engine::AudioEngine::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    void draw(const engine::Transform& designToWindow) {
        engine::Renderer& renderer = director->getRenderer();
        renderer.beginFrame(designToWindow);
        match->visit(renderer, engine::Transform());
        benchmark::DoNotOptimize(renderer.commands().data());
    }

    engine::HeadlessBackend backend;
    engine::Director* director = nullptr;
    zeltrix::CurveGameScene* match = nullptr;
};

void countVertices(benchmark::State& state, const engine::Renderer& renderer) {
    std::size_t vertices = 0;
    for (const auto& command : renderer.commands()) {
        vertices += command.vertices.size();
    }
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["commands"] = static_cast<double>(renderer.commands().size());
}

// Every node's drawing commands of the frame, mapped to window pixels (the budget's figure).
void BM_CurveDrawCommands(benchmark::State& state) {
    MatchFrame frame;
    const engine::Transform mapping = frame.director->designToWindowTransform();
    for (auto _ : state) {
        frame.draw(mapping);
    }
    countVertices(state, frame.director->getRenderer());
}
BENCHMARK(BM_CurveDrawCommands)->Unit(benchmark::kMicrosecond);

// The same without the design-to-window mapping.
void BM_CurveDrawCommandsUnmapped(benchmark::State& state) {
    MatchFrame frame;
    for (auto _ : state) {
        frame.draw(engine::Transform());
    }
}
BENCHMARK(BM_CurveDrawCommandsUnmapped)->Unit(benchmark::kMicrosecond);

// The commands and their submission to the recording backend, which copies every vertex.
void BM_CurveDrawAndSubmit(benchmark::State& state) {
    MatchFrame frame;
    const engine::Transform mapping = frame.director->designToWindowTransform();
    for (auto _ : state) {
        frame.draw(mapping);
        frame.director->getRenderer().endFrame(&frame.backend, {0, 0, 0, 255});
    }
}
BENCHMARK(BM_CurveDrawAndSubmit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
