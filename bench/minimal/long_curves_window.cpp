// The budget frame of bench/LongCurveMatch.h (four curves of 3 000 sections, power-ups,
// controllers, the field) drawn in the real game window through the SDL backend, uncapped
// and without vsync, for --seconds; prints the frames a second, the mean frame time and the
// triangles a frame, so the scripts can set them beside the minimal program's.
//
//   long_curves_window [--windowed WxH] [--seconds S]

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "LongCurveMatch.h"
#include "menus/ResourceTier.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Renderer.h"
#include "platform/sdl/SdlBackend.h"

int main(int argc, char** argv) {
    engine::SdlBackendOptions options;
    options.vsync = false;
    options.audio = false;
    options.dataDirectory = "/tmp/zeltrix-long-curves";
    double seconds = 10.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--windowed") == 0) {
            std::sscanf(argv[i + 1], "%dx%d", &options.width, &options.height);
        } else if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::atof(argv[i + 1]);
        }
    }
    std::string error;
    std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::create(options, error);
    if (!backend) {
        std::fprintf(stderr, "long_curves_window: %s\n", error.c_str());
        return 1;
    }
    const zeltrix::DesignResolution design =
        zeltrix::DesignResolution::forFramePixels(backend->windowPixelSize());
    engine::Director* director = engine::Director::getInstance();
    director->setBackend(backend.get());
    director->setDesignResolutionSize(design.designSize.width, design.designSize.height);
    director->setContentScaleFactor(design.contentScale);
    engine::FileUtils::getInstance()->setSearchPaths(
        {std::string(ZELTRIX_BENCH_RESOURCES) + "/" + design.tier->directory});
    zeltrix::CurveGameScene* match = bench::startLongCurveMatch(*director);
    if (!match) {
        return 1;
    }
    engine::Renderer& renderer = director->getRenderer();
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    long frames = 0;
    std::size_t vertices = 0;
    for (; std::chrono::duration<double>(Clock::now() - start).count() < seconds; ++frames) {
        renderer.beginFrame(director->designToWindowTransform());
        match->visit(renderer, engine::Transform());
        renderer.endFrame(backend.get(), {0, 0, 0, 255});
        vertices = 0;
        for (const auto& command : renderer.commands()) {
            vertices += command.vertices.size();
        }
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("frames=%ld\nseconds=%.3f\nfps=%.2f\nmean_ms=%.3f\ntriangles=%zu\n", frames, elapsed,
                frames / elapsed, 1000.0 * elapsed / static_cast<double>(frames), vertices / 3);
    engine::Director::resetInstance();
    engine::NotificationCenter::resetInstance();
    engine::AudioEngine::destroyInstance();
    engine::FileUtils::destroyInstance();
    return 0;
}
