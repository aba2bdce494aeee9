#pragma once

#include "ai/InlinePlanning.h"
#include "platform/sdl/SdlTestSupport.h"

namespace engine::test {

// A hidden 480 x 320 window for the real match scene, whose CPU players plan inside the
// frame so that a seeded round plays the same on every run.
class SdlMatchFixture : public SdlDirectorFixture {
protected:
    zeltrix::testing::InlinePlanning planning_;

    void SetUp() override {
        width_ = 480;
        height_ = 320;
        SdlDirectorFixture::SetUp();
    }
};

}  // namespace engine::test
