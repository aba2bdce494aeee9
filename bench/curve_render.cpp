// The drawing commands of one frame of a running match: the real match scene with four
// human seats (so four corner controllers), three power-ups on the field, the points
// displays, the field and four long curves. Every renderer splits its curve at the holes,
// builds its strips and dots, and the engine's renderer turns everything into window-space
// commands.

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/Curve.h"
#include "model/PlayerModel.h"
#include "model/RandomSeed.h"
#include "model/Section.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "scene/CurveGameScene.h"

namespace {

using zeltrix::Section;

// 3 000 sections of 2 units winding through the field, solid runs of 10 sections and
// holes of 4, as a match leaves them.
void fillLongCurve(zeltrix::Curve& curve, int seat) {
    curve.clearCurve();
    engine::Vec2 at(40.0f + 100.0f * static_cast<float>(seat), 40.0f);
    float heading = 0.3f * static_cast<float>(seat);
    for (int i = 0; i < 3000; ++i) {
        heading += 0.05f * std::sin(static_cast<float>(i) * 0.01f);
        const engine::Vec2 next = at + engine::Vec2(std::cos(heading), std::sin(heading)) * 2.0f;
        const Section::SectionType type = (i % 14) < 10 ? Section::SOLID : Section::HOLE;
        curve.addSectionAtFront(boost::make_shared<Section>(next, at, i == 0 ? Section::SOLID : type));
        at = next;
    }
}

struct MatchFrame {
    MatchFrame() : backend(engine::Size(960, 640), "/tmp/") {
        engine::Director::resetInstance();
        engine::NotificationCenter::resetInstance();
        director = engine::Director::getInstance();
        director->setBackend(&backend);
        director->setDesignResolutionSize(480, 320);
        engine::FileUtils::getInstance()->setSearchPaths({std::string(ZELTRIX_BENCH_RESOURCES) + "/small"});
        zeltrix::RandomSeed::seedWith(5);

        const auto h = zeltrix::PLAYER_TYPE_HUMAN;
        match = zeltrix::CurveGameScene::create(
            h, h, h, h, 10, 5, 5,
            {zeltrix::POWER_UP_INVINCIBLE, zeltrix::POWER_UP_ADD_POINT, zeltrix::POWER_UP_SPEED_UP,
             zeltrix::POWER_UP_JUST_CURVES, zeltrix::POWER_UP_CHANGE_CONTROLS,
             zeltrix::POWER_UP_BREAK_THROUGH_WALLS});
        if (!match) {
            std::fprintf(stderr, "no match scene (resources in %s?)\n", ZELTRIX_BENCH_RESOURCES);
            std::exit(1);
        }
        director->runWithScene(match);
        director->stepFrame(1.0f / 60.0f);
        // Start the round and run its countdown: the power-ups are placed when it starts.
        match->startNewRoundButtonTouched(match->getStartNewRoundButton()->getButton());
        for (int frame = 0;
             frame < 5 * 60 && match->getGameLogic()->getState() != zeltrix::GAME_STATE_PLAYING; ++frame) {
            director->stepFrame(1.0f / 60.0f);
        }
        const std::size_t powerUps =
            match->getPowerUpActivator() ? match->getPowerUpActivator()->getPowerUps().size() : 0;
        if (match->getGameLogic()->getState() != zeltrix::GAME_STATE_PLAYING || powerUps != 3 ||
            match->getControllers().size() != 4) {
            std::fprintf(stderr,
                         "the match frame is not the one to measure (%zu power-ups, %zu controllers)\n",
                         powerUps, match->getControllers().size());
            std::exit(1);
        }
        // The frame is drawn, not stepped, so the long curves stay as they are.
        int seat = 0;
        for (const auto& player : match->getPlayers()) fillLongCurve(*player->playerCurve(), seat++);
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
    for (const auto& command : renderer.commands()) vertices += command.vertices.size();
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["commands"] = static_cast<double>(renderer.commands().size());
}

// Every node's drawing commands of the frame, mapped to window pixels (the budget's figure).
void BM_CurveDrawCommands(benchmark::State& state) {
    MatchFrame frame;
    const engine::Transform mapping = frame.director->designToWindowTransform();
    for (auto _ : state) frame.draw(mapping);
    countVertices(state, frame.director->getRenderer());
}
BENCHMARK(BM_CurveDrawCommands)->Unit(benchmark::kMicrosecond);

// The same without the design-to-window mapping.
void BM_CurveDrawCommandsUnmapped(benchmark::State& state) {
    MatchFrame frame;
    for (auto _ : state) frame.draw(engine::Transform());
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
