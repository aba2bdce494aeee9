/*
 * Queues SDL events and virtual controller input, lets the backend poll them, and compares the
 * sink calls that result with one exact string. The fixture's helpers build and queue the events,
 * and poll() runs the backend once and returns the lines logged since the log was last emptied.
 * Tests depend on that order: whatever is queued or left in the log before a poll turns up in that
 * poll's string. Most tests go through the whole backend, while the high-DPI test calls SdlInput
 * directly with a geometry of its own.
 */
#include <SDL.h>

#include <sstream>

#include "platform/sdl/SdlTestSupport.h"

namespace engine::test {
namespace {

// Writes every call as one line, so a test compares what arrived with one string.
class RecordingSink : public BackendEventSink {
public:
    // Returns the log and empties it, so two calls in a row give the lines once and then an empty
    // string.
    std::string take() {
        std::string s = log.str();
        log.str("");
        return s;
    }
    void touchBegan(std::int64_t id, float x, float y) override {
        // The stream's default float format drops trailing zeros: 10.0f is logged as "10" and
        // 0.25f as "0.25". The expected strings of the tests are written to match this.
        log << "began " << id << " " << x << " " << y << "\n";
    }
    void touchMoved(std::int64_t id, float x, float y) override {
        log << "moved " << id << " " << x << " " << y << "\n";
    }
    void touchEnded(std::int64_t id, float x, float y) override {
        log << "ended " << id << " " << x << " " << y << "\n";
    }
    void touchCancelled(std::int64_t id, float x, float y) override {
        log << "cancelled " << id << " " << x << " " << y << "\n";
    }
    void mouseWheel(float x, float y, float steps) override {
        log << "wheel " << x << " " << y << " " << steps << "\n";
    }
    // Keys and buttons are logged as their enum's number; the tests build the expected text with
    // the same cast, so reordering an enum breaks none of them.
    void keyPressed(KeyCode key) override { log << "pressed " << static_cast<int>(key) << "\n"; }
    void keyReleased(KeyCode key) override { log << "released " << static_cast<int>(key) << "\n"; }
    void gamepadAdded(int pad) override { log << "pad added " << pad << "\n"; }
    void gamepadRemoved(int pad) override { log << "pad removed " << pad << "\n"; }
    void gamepadButtonPressed(int pad, GamepadButton b) override {
        log << "pad " << pad << " pressed " << static_cast<int>(b) << "\n";
    }
    void gamepadButtonReleased(int pad, GamepadButton b) override {
        log << "pad " << pad << " released " << static_cast<int>(b) << "\n";
    }
    void focusLost() override { log << "focus lost\n"; }
    void enteredBackground() override { log << "background\n"; }
    void enteredForeground() override { log << "foreground\n"; }
    void windowResized(int w, int h) override { log << "resized " << w << " " << h << "\n"; }
    void quitRequested() override { log << "quit\n"; }

    std::ostringstream log;
};

class SdlInputTest : public SdlBackendTest {
protected:
    // Starts each test from silence. The flush drops what is queued after the base set-up, the
    // poll lets the backend report what it still has, and take() throws those lines away;
    // otherwise they could turn up in the test's first exact comparison.
    void SetUp() override {
        SdlBackendTest::SetUp();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        backend_->pollEvents(sink_);
        sink_.take();
    }
    // Also called with its result ignored, to use up events that a test does not want to see in
    // its next comparison.
    std::string poll() {
        backend_->pollEvents(sink_);
        return sink_.take();
    }
    // Without the resizes that toggling fullscreen brings.
    std::string pollWithoutResizes() {
        std::istringstream lines(poll());
        std::string kept;
        for (std::string line; std::getline(lines, line);) {
            // Searching backwards from position 0 can match only at the very start, so this asks
            // whether the line begins with "resized". getline removed the newline, so it is put
            // back on the lines kept.
            if (line.rfind("resized", 0) != 0) {
                kept += line + "\n";
            }
        }
        return kept;
    }
    // SDL copies the event into its queue and returns 1; a filtered event gives 0 and an error a
    // negative number, so both fail here. The assertion leaves only this helper, not the calling
    // test.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    // A virtual game controller, its arrival already read, opened to set its buttons and
    // axes (nullptr, the cause reported, when SDL has none). The test's window is hidden, so
    // it never has the focus that pads otherwise need.
    SDL_Joystick* attachPad() {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // Six axes, every controller button and no hats. The tests use the SDL_CONTROLLER_
        // constants directly as indices into these axes and buttons, so the counts must cover
        // them.
        const int device =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
        // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
        // has a return value. Callers check the pointer instead.
        EXPECT_GE(device, 0) << SDL_GetError();
        poll();
        SDL_Joystick* joystick = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
        return joystick;
    }
    // Takes the joystick that attachPad() returned, which the caller has checked for null.
    void detachPad(SDL_Joystick* joystick) {
        // Read before the close, since the pointer must not be used afterwards.
        const SDL_JoystickID instance = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        // Detaching wants a device index, which can shift as devices come and go. The instance id
        // stays the same while the pad is connected, so the index is looked up from it.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == instance) {
                SDL_JoystickDetachVirtual(i);
            }
        }
        poll();
    }

    // Motion and button events keep their fields in different members of the SDL_Event union, so
    // the type decides which to fill; `button` is ignored for motion. The motion's own button
    // state stays 0 even during a drag, so the "moved" lines the tests expect cannot come from
    // that field.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    // Takes x and y as SDL reports fingers, as fractions of the window from 0 to 1. The touch
    // device is the same for each finger, so only `id` tells them apart.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    // Leaves the key symbol at 0, so a key can be recognised by its scancode alone. Modifiers must
    // be passed in `mod`, because queueing an Alt press does not change SDL's own modifier state.
    void key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        push(e);
    }
    static std::string k(KeyCode code) { return std::to_string(static_cast<int>(code)); }

    // Shared by all polls of a test; lines stay in it until take() is called.
    RecordingSink sink_;
};

TEST_F(SdlInputTest, MouseIsTouchZeroAndSyntheticMouseEventsAreDropped) {
    mouse(SDL_MOUSEMOTION, 1, 1);  // no button held
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    // Another button pressed while the left one is down starts no second touch and does not move
    // the first.
    mouse(SDL_MOUSEBUTTONDOWN, 11, 21, 0, SDL_BUTTON_RIGHT);
    // SDL_TOUCH_MOUSEID marks mouse events that SDL makes up from a finger. If they were let
    // through, one finger would arrive as two touches.
    mouse(SDL_MOUSEMOTION, 30, 40, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEMOTION, 15, 25);
    mouse(SDL_MOUSEBUTTONUP, 16, 26, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONUP, 17, 27);
    // The touch ended with the release before, so this one has nothing to end and gives no line.
    mouse(SDL_MOUSEBUTTONUP, 18, 28);
    EXPECT_EQ(poll(), "began 0 10 20\nmoved 0 15 25\nended 0 17 27\n");
}

TEST_F(SdlInputTest, WheelTurnsAtThePointersLastPlaceUpAwayFromThePlayer) {
    // SDL gives a wheel turn twice, as whole notches in `y` and with fractions in `preciseY`. The
    // cases below fill them separately to show which one is used.
    const auto wheel = [this](int y, float preciseY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL,
                              Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        e.wheel.y = y;
        e.wheel.preciseY = preciseY;
        e.wheel.direction = direction;
        push(e);
    };
    mouse(SDL_MOUSEMOTION, 30, 40);  // no button held: moves only the pointer
    wheel(1, 1.0f);
    wheel(-2, 0.0f);  // no precise value: the whole notches
    wheel(0, 0.25f);  // a touchpad's fraction
    // A flipped wheel reports the opposite sign, so 1 has to arrive as -1.
    wheel(1, 1.0f, SDL_MOUSEWHEEL_FLIPPED);
    wheel(1, 1.0f, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID);
    wheel(0, 0.0f);  // sideways only
    // Button events carry a position too. After this click the pointer's last place is the
    // release's (12, 22), and the next wheel turn is reported there instead of at (30, 40).
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEBUTTONUP, 12, 22);
    wheel(-1, -1.0f);
    EXPECT_EQ(poll(),
              "wheel 30 40 1\nwheel 30 40 -2\nwheel 30 40 0.25\nwheel 30 40 -1\n"
              "began 0 10 20\nended 0 12 22\nwheel 12 22 -1\n");
}

// The window is 100 x 80, so (0.5, 0.25) becomes (50, 20). Touch 0 belongs to the mouse, so SDL's
// finger 0 becomes touch 1 and finger 42 touch 2. Once finger 0 is up, finger 5 gets touch 1, and
// the mouse can still begin touch 0 beside the fingers.
TEST_F(SdlInputTest, FingersAreIndependentTouchesInPixels) {
    finger(SDL_FINGERDOWN, 0, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 42, 0.1f, 0.5f);
    finger(SDL_FINGERMOTION, 42, 0.2f, 0.5f);
    finger(SDL_FINGERUP, 0, 0.5f, 0.5f);
    finger(SDL_FINGERMOTION, 0, 0.5f, 0.5f);  // already up
    finger(SDL_FINGERDOWN, 5, 1.0f, 1.0f);    // takes the freed id
    mouse(SDL_MOUSEBUTTONDOWN, 3, 4);
    EXPECT_EQ(poll(),
              "began 1 50 20\nbegan 2 10 40\nmoved 2 20 40\nended 1 50 40\nbegan 1 100 80\n"
              "began 0 3 4\n");
}

// Calls SdlInput without the backend, so the geometry can differ from the real window's. Both axes
// scale by 2 here (200 / 100 and 160 / 80): (10, 20) becomes (20, 40) and (50, 40) becomes (100,
// 80).
TEST_F(SdlInputTest, HighDpiWindowTurnsMouseUnitsIntoDrawablePixels) {
    // A window of 100 x 80 units drawn at 200 x 160 pixels.
    SdlInput input;
    const SdlInput::Geometry g{100, 80, 200, 160};
    SDL_Event e{};
    e.button.button = SDL_BUTTON_LEFT;
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.x = 10;
    e.button.y = 20;
    input.handle(e, g, sink_);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.x = 50;
    e.button.y = 40;
    input.handle(e, g, sink_);
    EXPECT_EQ(sink_.take(), "began 0 20 40\nended 0 100 80\n");
}

TEST_F(SdlInputTest, KeysMapByScancodeAndRepeatsAreDropped) {
    key(SDL_KEYDOWN, SDL_SCANCODE_A);
    key(SDL_KEYDOWN, SDL_SCANCODE_A, 1);
    key(SDL_KEYUP, SDL_SCANCODE_A);
    // The back key has a code of its own, separate from Escape. The Escape release that follows is
    // reported although no press came before it.
    key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK);
    key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    key(SDL_KEYDOWN, SDL_SCANCODE_0);
    key(SDL_KEYDOWN, SDL_SCANCODE_9);
    key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER);
    key(SDL_KEYDOWN, SDL_SCANCODE_PAGEDOWN);
    key(SDL_KEYDOWN, SDL_SCANCODE_F1);  // unknown to the engine
    EXPECT_EQ(poll(), "pressed " + k(KeyCode::A) + "\nreleased " + k(KeyCode::A) + "\npressed " +
                          k(KeyCode::Back) + "\nreleased " + k(KeyCode::Escape) + "\npressed " +
                          k(KeyCode::Num0) + "\npressed " + k(KeyCode::Num9) + "\npressed " +
                          k(KeyCode::Enter) + "\npressed " + k(KeyCode::PageDown) + "\n");
}

TEST_F(SdlInputTest, KeyNamesAreWhatTheActiveKeymapCallsTheKeyAtThatPosition) {
    // Walks the enum by number, so the values from Escape to Num9 must follow each other without
    // gaps, and each needs a scancode that leads back to the same key.
    for (int k = static_cast<int>(KeyCode::Escape); k <= static_cast<int>(KeyCode::Num9); ++k) {
        const auto key = static_cast<KeyCode>(k);
        const int scancode = SdlInput::scancodeFromKey(key);
        ASSERT_NE(scancode, SDL_SCANCODE_UNKNOWN) << k;
        EXPECT_EQ(SdlInput::keyFromScancode(scancode), key) << k;
        // Copied into a string because SDL may overwrite the returned text on its next call. Where
        // the keymap has no name for the key, the backend is expected to fall back to the US name.
        const std::string fromKeymap =
            SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode)));
        EXPECT_EQ(backend_->keyName(key), fromKeymap.empty() ? std::string(usKeyName(key)) : fromKeymap) << k;
    }
    EXPECT_EQ(SdlInput::scancodeFromKey(KeyCode::Z), SDL_SCANCODE_Z);
    // Both Return and the keypad's Enter map to KeyCode::Enter, so the way back has to choose one
    // of them.
    EXPECT_EQ(SdlInput::scancodeFromKey(KeyCode::Enter), SDL_SCANCODE_RETURN) << "the main key of the two";
}

TEST_F(SdlInputTest, F11AndAltEnterToggleFullscreenInsideTheBackend) {
    ASSERT_FALSE(backend_->isFullscreen());
    key(SDL_KEYDOWN, SDL_SCANCODE_F11);
    // If the repeat counted as a press, it would toggle a second time and the window would be back
    // where it started.
    key(SDL_KEYDOWN, SDL_SCANCODE_F11, 1);
    key(SDL_KEYUP, SDL_SCANCODE_F11);
    EXPECT_EQ(pollWithoutResizes(), "");
    EXPECT_TRUE(backend_->isFullscreen());

    key(SDL_KEYDOWN, SDL_SCANCODE_LALT);
    // Alt itself still reaches the sink, but the Return that toggles does not.
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, 0, KMOD_LALT);
    // This release carries no modifier, yet it must be swallowed as well, or the sink would see
    // Enter released without a press.
    key(SDL_KEYUP, SDL_SCANCODE_RETURN);
    key(SDL_KEYUP, SDL_SCANCODE_LALT);
    EXPECT_EQ(pollWithoutResizes(),
              "pressed " + k(KeyCode::LeftAlt) + "\nreleased " + k(KeyCode::LeftAlt) + "\n");
    EXPECT_FALSE(backend_->isFullscreen());

    // Without Alt the same key is an ordinary Enter again, so the toggle has left nothing behind.
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(pollWithoutResizes(), "pressed " + k(KeyCode::Enter) + "\n");
}

// Losing the focus cancels the held touch at its last place before the loss itself is reported.
// Minimized and hidden both mean background and give one line between them, as restored and shown
// give one "foreground".
TEST_F(SdlInputTest, WindowEventsReachTheSinkOncePerChange) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    mouse(SDL_MOUSEBUTTONUP, 10, 20);  // its release went elsewhere; already cancelled
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    EXPECT_EQ(poll(), "began 0 10 20\ncancelled 0 10 20\nfocus lost\nbackground\n");
    EXPECT_TRUE(backend_->inBackground());

    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_EQ(poll(), "foreground\nresized 100 80\nquit\n");
    EXPECT_FALSE(backend_->inBackground());
}

TEST_F(SdlInputTest, PollInTheBackgroundWaitsInsteadOfSpinning) {
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // Uses up the "background" line, so the timed poll below starts with nothing to report.
    poll();
    const double before = backend_->now();
    EXPECT_EQ(poll(), "");
    // Only a lower bound: an idle poll in the background must take at least this long on the
    // backend's clock, so that a loop around it does not keep the processor busy.
    EXPECT_GE(backend_->now() - before, 0.05);
}

// An axis reaches about 32767, so half is near 16384 and a quarter near 8192. A direction is
// pressed beyond half and let go within a quarter, so 12000 keeps a held direction but does not
// start a new one. This keeps a stick resting near one limit from flickering.
TEST_F(SdlInputTest, TheLeftStickWorksAsTheDpadWithSomePlayAroundTheMiddle) {
    SDL_Joystick* joystick = attachPad();
    ASSERT_NE(joystick, nullptr);
    const auto name = [](GamepadButton b) { return std::to_string(static_cast<int>(b)); };
    struct Move {
        int axis;
        Sint16 value;
        std::string events;
    };
    // The rows run in order on one pad, each starting from the state the row before left. Negative
    // x is left and negative y is up; crossing from one side to the other releases the old
    // direction before pressing the new. The right stick gives nothing.
    const Move moves[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -30000, "pad 0 pressed " + name(GamepadButton::DpadLeft) + "\n"},
        {SDL_CONTROLLER_AXIS_LEFTX, -12000, ""},  // between a quarter and a half: still held
        {SDL_CONTROLLER_AXIS_LEFTX, 30000,
         "pad 0 released " + name(GamepadButton::DpadLeft) + "\npad 0 pressed " +
             name(GamepadButton::DpadRight) + "\n"},
        {SDL_CONTROLLER_AXIS_LEFTX, 2000, "pad 0 released " + name(GamepadButton::DpadRight) + "\n"},
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, ""},  // not yet past half way
        {SDL_CONTROLLER_AXIS_LEFTY, -30000, "pad 0 pressed " + name(GamepadButton::DpadUp) + "\n"},
        {SDL_CONTROLLER_AXIS_LEFTY, 0, "pad 0 released " + name(GamepadButton::DpadUp) + "\n"},
        {SDL_CONTROLLER_AXIS_RIGHTX, 30000, ""},
    };
    for (const Move& m : moves) {
        SDL_JoystickSetVirtualAxis(joystick, m.axis, m.value);
        // Setting a virtual axis only stores the value; the update compares it with the old one
        // and queues the event.
        SDL_JoystickUpdate();
        EXPECT_EQ(poll(), m.events) << "axis " << m.axis << " at " << m.value;
    }
    detachPad(joystick);
}

// The d-pad and the stick are two sources for one direction: the first to push gives the press and
// the last to let go gives the release.
TEST_F(SdlInputTest, DpadAndStickPushingOneWayAreOnePressHeldUntilBothLetGo) {
    SDL_Joystick* joystick = attachPad();
    ASSERT_NE(joystick, nullptr);
    const std::string left = std::to_string(static_cast<int>(GamepadButton::DpadLeft));
    const std::string right = std::to_string(static_cast<int>(GamepadButton::DpadRight));
    struct Move {
        bool stick;    // else the d-pad's left button
        Sint16 value;  // the stick's x, or the button's state
        std::string events;
    };
    // The order of the rows matters. In the last group the stick swings from right to left while
    // the d-pad already holds left, so only right's release is reported, with no second press of
    // left.
    const Move moves[] = {
        // D-pad first, stick joins; d-pad goes: still held; stick goes: released.
        {false, 1, "pad 0 pressed " + left + "\n"},
        {true, -30000, ""},
        {false, 0, ""},
        {true, -12000, ""},  // within the play around the middle: still held
        {true, 0, "pad 0 released " + left + "\n"},
        // Stick first, d-pad joins; stick goes: still held; d-pad goes: released.
        {true, -30000, "pad 0 pressed " + left + "\n"},
        {false, 1, ""},
        {true, 0, ""},
        {false, 0, "pad 0 released " + left + "\n"},
        // Opposite ways are two presses of their own.
        {false, 1, "pad 0 pressed " + left + "\n"},
        {true, 30000, "pad 0 pressed " + right + "\n"},
        {true, -30000, "pad 0 released " + right + "\n"},
        {false, 0, ""},
        {true, 0, "pad 0 released " + left + "\n"},
    };
    for (const Move& m : moves) {
        if (m.stick) {
            SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, m.value);
        } else {
            SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                         static_cast<Uint8>(m.value));
        }
        SDL_JoystickUpdate();
        EXPECT_EQ(poll(), m.events) << (m.stick ? "stick at " : "d-pad left ") << m.value;
    }
    detachPad(joystick);
}

TEST_F(SdlInputTest, HotPluggedControllerReportsButtonsAndRemoval) {
    // The test's window is hidden, so it never has the focus that pads otherwise need.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Attached by hand rather than with attachPad(), which would read away the "pad added" line
    // expected here.
    const int device =
        SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    EXPECT_EQ(poll(), "pad added 0\n");

    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_GUIDE, 1);  // not an engine button
    // Two updates without a poll between them put A's press and its release both in the queue.
    // With a single update at the end, A would be back at 0 and its press would never be seen.
    SDL_JoystickUpdate();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickUpdate();
    EXPECT_EQ(poll(), "pad 0 pressed " + std::to_string(static_cast<int>(GamepadButton::A)) +
                          "\npad 0 pressed " + std::to_string(static_cast<int>(GamepadButton::DpadLeft)) +
                          "\npad 0 released " + std::to_string(static_cast<int>(GamepadButton::A)) + "\n");

    SDL_JoystickClose(joystick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    // SDL lets go of the still-held button before the pad goes.
    EXPECT_EQ(poll(), "pad 0 released " + std::to_string(static_cast<int>(GamepadButton::DpadLeft)) +
                          "\npad removed 0\n");
}

}  // namespace
}  // namespace engine::test
