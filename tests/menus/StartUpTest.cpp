/*
 * Drives the application's start-up on a headless backend: the choice of resource folder and
 * scale, a complete launch, launches with a damaged picture set, the switch to the background and
 * back, and the entry functions. Apart from the tier rule, the tests share a fixture whose
 * director_, backend_ and dataDir_ are where results are read. The launch tests give an
 * AppDelegate to an engine::Application and call launch; after that, captured stderr, recorded
 * sound calls and the running scene show what happened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "menus/AppDelegate.h"
#include "menus/DataPrivacyScene.h"
#include "menus/MenusTestSupport.h"
#include "menus/ResourceTier.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"

namespace zeltrix {
namespace {

// The frame's height picks the tier, and a limit belongs to the tier below it: 320 is still small
// and 321 medium, 640 still medium and 641 high. The design width stays 480 and the design height
// follows the frame's shape, so the portrait frame 640 x 960 is high and gives 480 * 960 / 640 =
// 720.
TEST(ResourceTierRule, TierFollowsThePixelHeightWithStrictComparisons) {
    struct Case {
        engine::Size frame;
        const char* folder;
        float scale;
        float designHeight;
    };
    const Case cases[] = {
        {{480, 320}, "small", 1.0f, 320.0f},      {{482, 321}, "medium", 2.0f, 480.0f * 321 / 482},
        {{960, 640}, "medium", 2.0f, 320.0f},     {{1386, 641}, "high", 4.0f, 480.0f * 641 / 1386},
        {{2340, 1080}, "high", 4.0f, 221.53846f}, {{640, 960}, "high", 4.0f, 720.0f},
        {{300, 320}, "small", 1.0f, 512.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frame.width << " x " << c.frame.height);
        const DesignResolution r = DesignResolution::forFramePixels(c.frame);
        EXPECT_STREQ(r.tier->directory, c.folder);
        EXPECT_FLOAT_EQ(r.contentScale, c.scale);
        EXPECT_FLOAT_EQ(r.designSize.width, 480.0f);
        EXPECT_FLOAT_EQ(r.designSize.height, c.designHeight);
    }
}

class StartUpTest : public testing::MenusTest {
protected:
    // By the rule above, this frame gives the medium folder, a content scale of 2 and a design
    // size of 480 x 320, the values the launch test expects.
    StartUpTest() : MenusTest({960, 640}) {}
};

TEST_F(StartUpTest, LaunchSetsTheScreenUpPreloadsTheSoundsAndRunsTheSplash) {
    engine::UserDefault::destroyInstance();  // the platform's folder is used
    // With the list emptied, the paths found after the launch can only come from the start-up
    // itself.
    engine::FileUtils::getInstance()->setSearchPaths({});
    AppDelegate app(ZELTRIX_TEST_RESOURCES);
    engine::Application host(app, *backend_);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(host.launch());
    wait(5.0f);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the game logs nothing after start-up";

    EXPECT_EQ(director_->getWinSize(), engine::Size(480, 320));
    EXPECT_FLOAT_EQ(director_->getContentScaleFactor(), 2.0f);
    EXPECT_FLOAT_EQ(director_->getAnimationInterval(), 0.016666668f);
    const auto& paths = engine::FileUtils::getInstance()->getSearchPaths();
    ASSERT_FALSE(paths.empty());
    // parent_path strips the trailing slash that a search path ends in: "x/medium/" becomes
    // "x/medium", whose filename is "medium".
    EXPECT_EQ(std::filesystem::path(paths.back()).parent_path().filename(), "medium");
    EXPECT_EQ(engine::UserDefault::getInstance()->getDirectory(), dataDir_);

    std::vector<std::string> loaded;
    for (const auto& call : backend_->recordedAudio().calls()) {
        if (call.call == "loadMusic" || call.call == "loadEffect") {
            loaded.push_back(std::filesystem::path(call.path).filename().string());
        }
    }
    // The second "button-sound.wav" is the sound engine's to skip.
    const std::vector<std::string> expected = {
        "music-title-scene.m4a", "player_died_2.wav",      "initialized_new_round.wav", "button-sound.wav",
        "countdown.wav",         "countdown-finished.wav", "curve_powerdown.wav",       "curve_powerup.wav",
        "round_pop_click1.wav",  "short_whoosh1.wav"};
    std::vector<std::string> distinct;
    // Drops a name only when it equals the one just before it, so a file loaded twice in a row
    // counts once, while a repeat further on would still show up and fail the comparison.
    for (const std::string& name : loaded) {
        if (distinct.empty() || distinct.back() != name) {
            distinct.push_back(name);
        }
    }
    EXPECT_EQ(distinct, expected);

    EXPECT_NE(dynamic_cast<DataPrivacyScene*>(director_->getRunningScene()), nullptr)
        << "the splash came first";
}

// Each required picture taken away or damaged in turn (the rest linked from the full set):
// the launch fails with a line naming it, and no scene is left stuck on screen. The headless
// backend reads only a picture's header; one cut short is the command test's, with SDL's
// decoder.
TEST_F(StartUpTest, LaunchWithoutAUsableRequiredPictureFailsNamingIt) {
    namespace fs = std::filesystem;
    struct Damage {
        const char* what;
        std::function<void(const fs::path& original, const fs::path& copy)> apply;
        const char* said;
    };
    // The missing case does nothing, so no file appears under the picture's name. The empty case
    // opens a stream and drops it at once, which leaves a file of zero bytes; the braces matter
    // there, since std::ofstream(copy); would declare a variable.
    const Damage damages[] = {
        {"missing", [](const fs::path&, const fs::path&) {}, " is missing"},
        {"empty", [](const fs::path&, const fs::path& copy) { std::ofstream{copy}; },
         " in the resources cannot be read"},
        {"garbage", [](const fs::path&, const fs::path& copy) { std::ofstream(copy) << "not a picture"; },
         " in the resources cannot be read"},
    };
    for (const Damage& damage : damages) {
        for (const char* picture : AppDelegate::kRequiredPictures) {
            SCOPED_TRACE(std::string(picture) + " " + damage.what);
            // A folder of its own: the texture cache still knows the pictures of the last one.
            const fs::path root = fs::path(dataDir_) / (std::string(damage.what) + "-" + picture);
            fs::create_directories(root / "medium");
            for (const auto& entry : fs::directory_iterator(fs::path(ZELTRIX_TEST_RESOURCES) / "medium")) {
                const fs::path copy = root / "medium" / entry.path().filename();
                if (entry.path().filename() == picture) {
                    damage.apply(entry.path(), copy);
                } else {
                    // A link's relative target is looked up from the link's own folder, so these
                    // links work only if the resource path is absolute.
                    fs::create_symlink(entry.path(), copy);
                }
            }
            engine::FileUtils::getInstance()->setSearchPaths({});
            AppDelegate app(root.string());
            engine::Application host(app, *backend_);
            ::testing::internal::CaptureStderr();
            EXPECT_FALSE(host.launch());
            const std::string said = ::testing::internal::GetCapturedStderr();
            EXPECT_NE(said.find(std::string("zeltrix: the picture ") + picture + damage.said),
                      std::string::npos)
                << said;
            EXPECT_EQ(director_->getRunningScene(), nullptr);
        }
    }
}

TEST_F(StartUpTest, BackgroundStopsFramesAndSoundsAndForegroundBringsThemBack) {
    AppDelegate app(ZELTRIX_TEST_RESOURCES);
    engine::Application host(app, *backend_);
    ASSERT_TRUE(host.launch());
    // Drops the launch's own sound calls, so the counts below belong to the two switches.
    backend_->recordedAudio().clearCalls();

    backend_->injectEnteredBackground();
    host.tick();
    EXPECT_FALSE(director_->isAnimating());
    EXPECT_EQ(backend_->recordedAudio().callsNamed("pauseMusic").size(), 1u);
    EXPECT_EQ(backend_->recordedAudio().callsNamed("pauseAllEffects").size(), 1u);

    backend_->injectEnteredForeground();
    // Ticks the host, not the director: the first switch stopped the frame loop, and something
    // must still pick up the return to the foreground.
    host.tick();
    EXPECT_TRUE(director_->isAnimating());
    EXPECT_EQ(backend_->recordedAudio().callsNamed("resumeMusic").size(), 1u);
    EXPECT_EQ(backend_->recordedAudio().callsNamed("resumeAllEffects").size(), 1u);
}

TEST_F(StartUpTest, TheEntryWritesOneDebugLineOnlyWhenVerboseAndKeepsOneHandler) {
    ::testing::internal::CaptureStderr();
    startUpApplication(ZELTRIX_TEST_RESOURCES);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ::testing::internal::CaptureStderr();
    startUpApplication(ZELTRIX_TEST_RESOURCES, true);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
    EXPECT_NE(log.find("main"), std::string::npos);
    // A handler shuts the sound engine down when it goes: a new one replaces the old.
    backend_->recordedAudio().clearCalls();
    startUpApplication(ZELTRIX_TEST_RESOURCES);
    // One stop comes from the handler being replaced. The count then runs on without a clear, so
    // shutDownApplication accounts for the second.
    EXPECT_EQ(backend_->recordedAudio().callsNamed("stopMusic").size(), 1u);
    shutDownApplication();
    EXPECT_EQ(backend_->recordedAudio().callsNamed("stopMusic").size(), 2u);
}

}  // namespace
}  // namespace zeltrix
