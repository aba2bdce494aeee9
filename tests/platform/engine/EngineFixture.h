#pragma once

#include <gtest/gtest.h>

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"

// Every case starts with a fresh director at a 480 × 320 design size, no backend.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::resetInstance();
        director = engine::Director::getInstance();
        director->setDesignResolutionSize(480, 320);
    }
    void TearDown() override { engine::Director::resetInstance(); }

    // frames of exactly one 1/60 s step each
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director->stepFrame(1.0f / 60.0f);
    }

    engine::Director* director = nullptr;
};
