// The drawing commands of one match frame with four long curves: every renderer splits its
// curve at the holes, builds its strips and dots, and the engine's renderer turns them into
// window-space commands.

#include <benchmark/benchmark.h>

#include <array>
#include <boost/make_shared.hpp>
#include <cmath>
#include <memory>
#include <vector>

#include "model/Curve.h"
#include "model/CurveRendererDataSource.h"
#include "platform/engine/Director.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "scene/CurveRenderer.h"

namespace {

using zeltrix::Section;

class LongCurve : public zeltrix::CurveRendererDataSource {
public:
    // 3 000 sections of 2 units winding through the field, solid runs of 10 sections and
    // holes of 4, as a match leaves them.
    explicit LongCurve(int seat) {
        engine::Vec2 at(40.0f + 100.0f * static_cast<float>(seat), 40.0f);
        float heading = 0.3f * static_cast<float>(seat);
        for (int i = 0; i < 3000; ++i) {
            heading += 0.05f * std::sin(static_cast<float>(i) * 0.01f);
            const engine::Vec2 next = at + engine::Vec2(std::cos(heading), std::sin(heading)) * 2.0f;
            const Section::SectionType type = (i % 14) < 10 ? Section::SOLID : Section::HOLE;
            curve_.addSectionAtFront(boost::make_shared<Section>(next, at, i == 0 ? Section::SOLID : type));
            at = next;
        }
    }

    zeltrix::Curve& getCurve() override { return curve_; }
    engine::Color3B getCurveColor() override { return {0, 255, 0}; }
    bool isInvincible() const override { return false; }

private:
    zeltrix::Curve curve_;
};

struct Match {
    Match() : backend(engine::Size(960, 640), "/tmp/") {
        engine::Director::resetInstance();
        director = engine::Director::getInstance();
        director->setBackend(&backend);
        director->setDesignResolutionSize(480, 320);
        scene = engine::Scene::create();
        for (int seat = 0; seat < 4; ++seat) {
            curves[seat] = std::make_unique<LongCurve>(seat);
            scene->addChild(zeltrix::CurveRenderer::createRenderer(*curves[seat]));
        }
        director->runWithScene(scene);
        director->stepFrame(1.0f / 60.0f);
    }
    ~Match() { engine::Director::resetInstance(); }

    engine::HeadlessBackend backend;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    std::array<std::unique_ptr<LongCurve>, 4> curves;
};

// Split, strips, dots and the engine renderer's commands for the four curves.
void BM_CurveDrawCommands(benchmark::State& state) {
    Match match;
    engine::Renderer& renderer = match.director->getRenderer();
    engine::Director* director = match.director;
    for (auto _ : state) {
        renderer.beginFrame(director->designToWindowTransform());
        match.scene->visit(renderer, engine::Transform());
        benchmark::DoNotOptimize(renderer.commands().data());
    }
    std::size_t vertices = 0;
    for (const auto& command : renderer.commands()) vertices += command.vertices.size();
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_CurveDrawCommands)->Unit(benchmark::kMicrosecond);

// The same without the design-to-window mapping: the curves' own share of the work.
void BM_CurveDrawCommandsUnmapped(benchmark::State& state) {
    Match match;
    engine::Renderer& renderer = match.director->getRenderer();
    for (auto _ : state) {
        renderer.beginFrame();
        match.scene->visit(renderer, engine::Transform());
        benchmark::DoNotOptimize(renderer.commands().data());
    }
}
BENCHMARK(BM_CurveDrawCommandsUnmapped)->Unit(benchmark::kMicrosecond);

// A whole headless frame: step, draw and submission to the recording backend.
void BM_CurveHeadlessFrame(benchmark::State& state) {
    Match match;
    for (auto _ : state) match.director->stepFrame(1.0f / 60.0f);
}
BENCHMARK(BM_CurveHeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
