#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "platform/engine/Backend.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's name

namespace engine {

// Turns SDL's keyboard, mouse, finger and game-controller events into the engine's input
// calls. The mouse's left button is touch 0; each finger is a touch of its own with an id
// from 1 up, unique while it is down; mouse events that SDL synthesises from fingers are
// dropped. The wheel turns at the pointer's last position. Key repeats are dropped. Game controllers are
// numbered from 0 in order of arrival, a number being reused once its pad is gone. The left stick works as
// the d-pad: tilted past half way it presses the d-pad button of its direction, and lets go once it comes
// back under a quarter. A direction the d-pad and the stick both push is one press, released when the last of
// the two lets go. Owns the opened controllers.
class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Window size in SDL's window coordinates and in drawable pixels, to put mouse and
    // finger positions into pixels.
    struct Geometry {
        int windowWidth = 1;
        int windowHeight = 1;
        int pixelWidth = 1;
        int pixelHeight = 1;
    };

    // Returns false for events that are not input.
    bool handle(const SDL_Event& event, const Geometry& geometry, BackendEventSink& sink);

    // The window lost focus: a held mouse button will not report its release.
    void cancelMouse(BackendEventSink& sink);

    static KeyCode keyFromScancode(int scancode);
    // The scancode keyFromScancode maps to key (the main one of several); 0 for none.
    static int scancodeFromKey(KeyCode key);
    // Returns false for buttons the engine does not know.
    static bool buttonFromSdl(int sdlButton, GamepadButton& button);

private:
    void addController(int deviceIndex, BackendEventSink& sink);
    void removeController(std::int32_t instanceId, BackendEventSink& sink);
    std::int64_t fingerTouch(std::int64_t device, std::int64_t finger, bool create);

    bool mouseDown_ = false;
    float mouseX_ = 0.0f;
    float mouseY_ = 0.0f;
    // Where the mouse last moved, button held or not: where the wheel turns.
    float pointerX_ = 0.0f;
    float pointerY_ = 0.0f;
    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> fingers_;
    struct Pad {
        SDL_GameController* controller = nullptr;
        int number = 0;
        // The left stick's direction on each axis as the d-pad button it stands for: -1, 0, 1.
        int stickX = 0;
        int stickY = 0;
        // The d-pad's own buttons held, one bit per engine button.
        unsigned dpadHeld = 0;
    };
    void stickMoved(Pad& pad, int axis, int value, BackendEventSink& sink);
    void buttonChanged(Pad& pad, GamepadButton button, bool down, BackendEventSink& sink);
    // The d-pad button held by the d-pad itself or by the stick.
    static bool directionHeld(const Pad& pad, GamepadButton button);
    std::map<std::int32_t, Pad> pads_;  // by SDL joystick instance id
};

}  // namespace engine
