#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Director.h"

// A 480 x 320 design window: centre (240, 160), field corners (24, 39) and (456, 281).
class GeometryTestWindow : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->setDesignResolutionSize(480.0f, 320.0f); }
};
