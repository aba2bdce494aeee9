/*
 * Checks how DesignResolution turns a frame size in pixels into a design area, a resource tier and
 * a content scale, first as a table over forFramePixels and then through apply on the engine's
 * Director and FileUtils. The height alone picks the tier, while the aspect ratio sets the design
 * height.
 */
#include <gtest/gtest.h>

#include "app/DesignResolution.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"

namespace app {
namespace {

TEST(DesignResolutionTest, TierFollowsThePixelHeightAndTheDesignAreaTheAspectRatio) {
    struct Case {
        float w, h;
        float designHeight;
        const char* tier;
        float scale;
    };
    // The design width stays 480 and the height is 480 * h / w, so 1920x1080 gives 480 * 1080 /
    // 1920 = 270.
    const Case cases[] = {
        {960, 640, 320, "medium", 2},  // exactly 640 is still medium
        {962, 641, 319.8337f, "high", 4},
        {1920, 1080, 270, "high", 4},
        {480, 320, 320, "small", 1},  // exactly 320 is small
        {481, 321, 320.3326f, "medium", 2},
        {640, 480, 360, "medium", 2},
        {2340, 1080, 221.5385f, "high", 4},
        {320, 480, 720, "medium", 2},  // portrait: taller than wide, tier still by height
        {0, 0, 320, "small", 1},       // no area yet
        {-5, 640, 320, "small", 1},
    };
    for (const Case& c : cases) {
        const DesignResolution r = DesignResolution::forFramePixels({c.w, c.h});
        EXPECT_FLOAT_EQ(r.designSize.width, 480.0f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.designSize.height, c.designHeight, 1e-3) << c.w << "x" << c.h;
        EXPECT_EQ(r.tierFolder, c.tier) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.contentScale, c.scale) << c.w << "x" << c.h;
    }
}

TEST(DesignResolutionTest, ApplySetsTheDirectorAndAppendsTheTierFolder) {
    engine::Director* director = engine::Director::getInstance();
    engine::FileUtils files;
    files.setSearchPaths({"/res"});
    DesignResolution::forFramePixels({1280, 800}).apply(*director, files, "/res");
    EXPECT_FLOAT_EQ(director->getWinSize().width, 480.0f);
    EXPECT_FLOAT_EQ(director->getWinSize().height, 300.0f);
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 4.0f);
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"/res/", "/res/high/"}));
    // The Director is shared by the whole process, so the sizes set here must not reach another
    // test.
    engine::Director::resetInstance();
}

}  // namespace
}  // namespace app
