/*
 * Counts how many of the stepped frames are presented when a scene asks for an ambient interval.
 * frames() moves the backend's clock and the director by the same sixtieth of a second and returns
 * the rise in presented frames, so the test can compare full drawing with calm drawing.
 */
#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

class CalmRedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::resetInstance();
        director_ = Director::getInstance();
        director_->setBackend(&backend_);
    }
    // The director holds a pointer to backend_, so it goes while that member still exists.
    void TearDown() override { Director::resetInstance(); }

    // Steps `frames` frames of a sixtieth; returns how many were presented.
    std::size_t frames(int frames) {
        const std::size_t before = backend_.framesPresented();
        for (int i = 0; i < frames; ++i) {
            backend_.advanceClock(1.0 / 60.0);
            director_->stepFrame(1.0f / 60.0f);
        }
        return backend_.framesPresented() - before;
    }

    HeadlessBackend backend_{{480, 320}, ""};
    Director* director_ = nullptr;
};

}  // namespace

TEST_F(CalmRedrawTest, ACalmAmbientSceneIsDrawnAtItsIntervalAndAtOnceOnInput) {
    Scene* menu = Scene::create();
    menu->setAmbientFrameInterval(1.0f / 20.0f);
    director_->runWithScene(menu);
    int steps = 0;
    menu->schedule([&](float) { ++steps; }, 0.0f, "count");

    EXPECT_EQ(frames(60), 60u) << "the first second after the scene came is drawn in full";
    EXPECT_EQ(frames(60), 20u) << "then a frame in three";
    EXPECT_EQ(steps, 120) << "steps run every frame";
    // 120 frames were stepped and 60 + 20 drawn, which leaves 40 skipped.
    EXPECT_EQ(director_->frameCount() - director_->framesDrawn(), 40u);

    frames(1);  // just drawn or not, the next frame with input is drawn
    backend_.injectKeyPressed(KeyCode::Space);
    EXPECT_EQ(frames(1), 1u);
    // With the input frame itself, these make up the 60 of a full second.
    EXPECT_EQ(frames(59), 59u) << "and every frame of the second after it";
    EXPECT_EQ(frames(60), 20u);

    director_->replaceScene(Scene::create());
    EXPECT_EQ(frames(60), 60u) << "a scene without an ambient interval is drawn every frame";
}
