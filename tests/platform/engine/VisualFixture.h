#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "support/HeadlessEngine.h"

// A running scene on a headless 960 × 640 window over a 480 × 320 design area (two window
// pixels per design unit) with assets of the 2 × tier in a temporary folder.
class VisualTest : public ::testing::Test {
protected:
    static constexpr float kContentScale = 2.0f;

    engine::test::HeadlessEngine harness_{{.pixels = {960, 640}, .contentScale = kContentScale}};
    const TempDir& dir_ = harness_.folder();
    engine::HeadlessBackend& backend_ = *harness_.backend();
    engine::Director* director_ = harness_.director();
    engine::Scene* scene_ = nullptr;

    void SetUp() override {
        engine::FileUtils::getInstance()->setSearchPaths({dir_.file("medium")});
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
    }
    void TearDown() override { engine::test::resetEngineSingletons(); }

    // A PNG of that pixel size in the asset folder (the headless backend reads only the header).
    std::string writePng(const std::string& name, std::uint32_t width, std::uint32_t height) {
        std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (std::uint32_t v : {width, height}) {
            for (int shift = 24; shift >= 0; shift -= 8) {
                png += static_cast<char>((v >> shift) & 0xff);
            }
        }
        png += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
        return dir_.write("medium/" + name, png);
    }

    void drawFrame() { director_->stepFrame(1.0f / 60.0f); }

    void touch(int phase, float x, float y, int id = 1) {
        auto& events = director_->getEventDispatcher();
        switch (phase) {
            case 0:
                events.touchBegan(id, x, y);
                break;
            case 1:
                events.touchMoved(id, x, y);
                break;
            default:
                events.touchEnded(id, x, y);
                break;
        }
    }
};
