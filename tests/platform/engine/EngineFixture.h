#pragma once

#include <gtest/gtest.h>

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "support/HeadlessEngine.h"

// Every case starts with a fresh engine: a director at a 480 × 320 design size, no backend.
class EngineTest : public ::testing::Test {
protected:
    void TearDown() override { engine::test::resetEngineSingletons(); }

    // frames of exactly one 1/60 s step each
    void step(int frames = 1) { harness_.step(frames); }

    engine::test::HeadlessEngine harness_{{.backend = false}};
    engine::Director* director_ = harness_.director();
};
