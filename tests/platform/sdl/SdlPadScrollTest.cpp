/*
 * Drives the consent screen with a virtual controller and checks how far its text scrolls. The
 * fixture sets up the director and the pad; its helpers change one control and then run 20 frames,
 * in which the backend reads the change and the scene reacts. A push held through those frames
 * must move the text by one line, and letting go must not move it.
 */
#include <SDL.h>

#include <string>

#include "menus/DataPrivacyScene.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/UserDefault.h"
#include "platform/sdl/SdlTestSupport.h"

namespace engine::test {
namespace {

// The consent screen steered by SDL's virtual game controller, read by the backend as a
// real pad is.
class SdlPadScrollTest : public SdlDirectorFixture {
protected:
    void SetUp() override {
        width_ = 480;
        height_ = 320;
        SdlDirectorFixture::SetUp();
        UserDefault::getInstance()->setDirectory((dir_ / "data").string() + "/");
        FileUtils::getInstance()->setSearchPaths({std::string(ZELTRIX_TEST_RESOURCES) + "/small"});
        useDirector(480, 320);
        // The hidden window never has the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(device_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    }
    // googletest also runs this when SetUp() stopped at a failed assertion, so the joystick and
    // the device are each checked first. The joystick is closed before its device is detached.
    void TearDown() override {
        resetEngineSingletons();
        if (joystick_ != nullptr) {
            SDL_JoystickClose(joystick_);
        }
        if (device_ >= 0) {
            SDL_JoystickDetachVirtual(device_);
        }
        SdlDirectorFixture::TearDown();
    }

    // Each holds its new state for 20 frames.
    void tiltStick(Sint16 y) {
        // On SDL's vertical axis a positive value is down.
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, y);
        SDL_JoystickUpdate();
        frames(20);
    }
    void holdDpadDown(bool down) {
        SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_DPAD_DOWN, down ? 1 : 0);
        SDL_JoystickUpdate();
        frames(20);
    }

    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(SdlPadScrollTest, TheStickAndTheDpadScrollTheConsentTextALineAPush) {
    frames(1);  // the pad arrives
    auto* privacy = zeltrix::DataPrivacyScene::create();
    ASSERT_NE(privacy, nullptr);
    director_->runWithScene(privacy);
    frames(90);
    ScrollView* scroll = privacy->getScrollView();
    ASSERT_NE(scroll, nullptr);
    constexpr float kLine = 15.0f;
    // The text starts at its smallest offset, and scrolling down raises it.
    const float top = scroll->minContainerOffset().y;
    // The test goes two lines below the top at most; with less room the offset would stop at its
    // limit and the checks would fail for another reason.
    ASSERT_GT(scroll->maxContainerOffset().y - top, 2.0f * kLine) << "the text must need scrolling here";
    ASSERT_FLOAT_EQ(scroll->getContentOffset().y, top);

    tiltStick(32000);  // down, and held there
    EXPECT_NEAR(scroll->getContentOffset().y, top + kLine, 1e-3f);
    tiltStick(0);
    holdDpadDown(true);
    holdDpadDown(false);
    // One line from the stick and one from the d-pad make 30; the push up below takes it back to
    // 15.
    EXPECT_NEAR(scroll->getContentOffset().y, top + 2.0f * kLine, 1e-3f);
    tiltStick(-32000);
    tiltStick(0);
    EXPECT_NEAR(scroll->getContentOffset().y, top + kLine, 1e-3f);
}

}  // namespace
}  // namespace engine::test
