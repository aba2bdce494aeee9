#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/sdl/SdlBackend.h"
#include "support/HeadlessEngine.h"
#include "support/TempDir.h"

namespace engine::test {

// A hidden window on SDL's software renderer, without a display unless one is asked for
// through SDL_VIDEODRIVER.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SdlBackendOptions options;
        options.width = width_;
        options.height = height_;
        options.hidden = true;
        options.softwareRenderer = true;
        options.audio = false;
        std::string error;
        backend_ = SdlBackend::create(options, error);
        ASSERT_NE(backend_, nullptr) << error;
    }
    void TearDown() override { backend_.reset(); }

    SdlFramePixels frame() {
        SdlFramePixels pixels;
        EXPECT_TRUE(backend_->readLastFrame(pixels));
        return pixels;
    }

    // Queues a window event of the test's window, as SDL would on a change of its state.
    void pushWindowEvent(std::uint8_t event);

    // Writes an RGBA picture as PNG; rows top to bottom.
    std::string writePng(const std::string& name, int w, int h, const std::vector<Color4B>& pixels);

    int width_ = 100;
    int height_ = 80;
    std::unique_ptr<SdlBackend> backend_;
    TempDir folder_;
    std::filesystem::path dir_ = folder_.path();
};

// The director over the fixture's backend. Subclasses set it up (useDirector, or a real
// application's launch) and reset the engine (resetEngineSingletons) in their own
// tear-down, once their own objects that use it are gone.
class SdlDirectorFixture : public SdlBackendTest {
protected:
    // The director drawing to this backend, one window pixel per design unit at scale 1.
    void useDirector(float designWidth, float designHeight) {
        director_ = Director::getInstance();
        director_->setBackend(backend_.get());
        director_->setDesignResolutionSize(designWidth, designHeight);
        director_->setContentScaleFactor(1.0f);
    }

    // Frames of 1/60 s on a virtual clock; the window's events are read in each.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            director_->stepFrame(1.0f / 60.0f);
        }
    }

    Director* director_ = nullptr;
};

inline Vertex vertex(float x, float y, Color4B c, float u = 0.0f, float v = 0.0f) {
    return {x, y, u, v, c};
}

// Two triangles covering the axis-aligned rectangle, with texture coordinates 0..1.
inline std::vector<Vertex> quad(float x, float y, float w, float h, Color4B c) {
    return {vertex(x, y, c, 0, 0),     vertex(x + w, y, c, 1, 0),     vertex(x, y + h, c, 0, 1),
            vertex(x + w, y, c, 1, 0), vertex(x + w, y + h, c, 1, 1), vertex(x, y + h, c, 0, 1)};
}

// Colours compared with a tolerance for the renderer's rounding.
inline ::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 3) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", "
                                             << int(actual.b) << "), expected (" << int(expected.r) << ", "
                                             << int(expected.g) << ", " << int(expected.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine::test
