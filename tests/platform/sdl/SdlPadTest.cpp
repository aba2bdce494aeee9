/*
 * Checks how the backend handles game controllers in two ways. A virtual pad's left stick is moved
 * and the button calls reaching a small sink are compared, and a mappings file is written to the
 * data folder and then looked up again through SDL. Each change to the pad needs a joystick update
 * and a poll before it shows.
 */
#include <SDL.h>

#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/SdlTestSupport.h"

namespace engine::test {
namespace {

constexpr GamepadButton L = GamepadButton::DpadLeft;

class SdlPadTest : public SdlBackendTest {};

TEST_F(SdlPadTest, LeftStickOfARealPadSteersLikeItsDpad) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int device =
        SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // Keeps the pad button calls as pad, button and pressed or not; the other calls are ignored.
    struct Sink : BackendEventSink {
        void touchBegan(std::int64_t, float, float) override {}
        void touchMoved(std::int64_t, float, float) override {}
        void touchEnded(std::int64_t, float, float) override {}
        void touchCancelled(std::int64_t, float, float) override {}
        void mouseWheel(float, float, float) override {}
        void keyPressed(KeyCode) override {}
        void keyReleased(KeyCode) override {}
        void gamepadAdded(int) override {}
        void gamepadRemoved(int) override {}
        void gamepadButtonPressed(int pad, GamepadButton b) override { log.emplace_back(pad, b, true); }
        void gamepadButtonReleased(int pad, GamepadButton b) override { log.emplace_back(pad, b, false); }
        void focusLost() override {}
        void enteredBackground() override {}
        void enteredForeground() override {}
        void windowResized(int, int) override {}
        void quitRequested() override {}
        std::vector<std::tuple<int, GamepadButton, bool>> log;
    } sink;
    // Lets the backend take in the new pad before the stick moves.
    backend_->pollEvents(sink);
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32000);
    SDL_JoystickUpdate();
    backend_->pollEvents(sink);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickUpdate();
    backend_->pollEvents(sink);
    using Entry = std::tuple<int, GamepadButton, bool>;
    // Comparing the whole list also rules out extra or repeated calls: one push and one return to
    // the middle make one press and one release.
    EXPECT_EQ(sink.log, (std::vector<Entry>{{0, L, true}, {0, L, false}}));
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
}

TEST_F(SdlPadTest, MappingsInTheDataFolderAreAddedToSdls) {
    std::string error;
    SdlBackendOptions options;
    options.hidden = true;
    options.softwareRenderer = true;
    options.audio = false;
    options.dataDirectory = dir_.string();
    // Let go before the new one is made. Assigning directly would create the second backend while
    // the first still existed, and both would share SDL's global state.
    backend_.reset();
    backend_ = SdlBackend::create(options, error);
    ASSERT_NE(backend_, nullptr) << error;
    EXPECT_EQ(backend_->loadControllerMappings(), 0) << "no file, nothing added";

    const char* guid = "03000000ffff0000eeee000001000000";
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the backend reads it.
    std::ofstream(dir_ / SdlBackend::kControllerMappingsFile)
        << "# a comment line\n"
        << guid << ",Test Pad,a:b0,b:b1,leftx:a0,platform:Linux,\n";
    // Counts mappings, not lines: the comment line adds nothing.
    EXPECT_EQ(backend_->loadControllerMappings(), 1);
    // The caller owns the returned text and must give it back with SDL_free().
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Test Pad"), std::string::npos);
    SDL_free(mapping);
}

}  // namespace
}  // namespace engine::test
