/*
 * Translates SDL events into BackendEventSink calls: keys, the left mouse button as touch 0,
 * fingers as touches from 1, the wheel and game controllers. Events enter through handle, which
 * picks the case by type and passes controllers to helper methods. Positions leave in pixels,
 * scaled by the Geometry passed with the event. State lives on between events: the mouse press,
 * the ids of fingers that are down and the open pads, so a controller has to be added before its
 * axis and button events count. The d-pad and the left stick are merged, so a direction pushed by
 * both is reported once.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

// Pairs with the SDL_GameControllerOpen in addController. SDL closes its controllers itself when
// its controller subsystem quits, so this object has to go before that.
SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_) {
        SDL_GameControllerClose(pad.controller);
    }
}

// Works on scancodes, which name positions on the keyboard, so the user's layout does not change
// the result. The letter range relies on KeyCode listing A to Z in a row as SDL does:
// SDL_SCANCODE_C lies 2 after A and gives KeyCode::A + 2.
KeyCode SdlInput::keyFromScancode(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
    }
    // SDL orders the digits 1 to 9 and then 0, so zero falls outside this range and has its own
    // case below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Num1) + (scancode - SDL_SCANCODE_1));
    }
    switch (scancode) {
        case SDL_SCANCODE_0:
            return KeyCode::Num0;
        case SDL_SCANCODE_MINUS:
        case SDL_SCANCODE_KP_MINUS:
            return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS:
        case SDL_SCANCODE_KP_PLUS:
            return KeyCode::Plus;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::Back;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Enter;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_F11:
            return KeyCode::F11;
        case SDL_SCANCODE_LEFT:
            return KeyCode::Left;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::Right;
        case SDL_SCANCODE_UP:
            return KeyCode::Up;
        case SDL_SCANCODE_DOWN:
            return KeyCode::Down;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        case SDL_SCANCODE_PAGEUP:
            return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return KeyCode::PageDown;
        default:
            return KeyCode::Unknown;
    }
}

// Inverts keyFromScancode by trying the scancodes in rising order, so the two cannot drift apart
// when a key is added. Where two scancodes share a key, as with Minus, the main keyboard's comes
// before the keypad's and wins.
int SdlInput::scancodeFromKey(KeyCode key) {
    // Scancodes run to a few hundred; the first that maps to the key is its main one.
    for (int scancode = 1; scancode < SDL_NUM_SCANCODES; ++scancode) {
        if (keyFromScancode(scancode) == key) {
            return scancode;
        }
    }
    return SDL_SCANCODE_UNKNOWN;
}

// Writes to button only when it returns true, so callers have to check the result before using it.
// Buttons without a case are ignored.
bool SdlInput::buttonFromSdl(int sdlButton, GamepadButton& button) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            button = GamepadButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            button = GamepadButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            button = GamepadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            button = GamepadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            button = GamepadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            button = GamepadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            button = GamepadButton::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            button = GamepadButton::DpadRight;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            button = GamepadButton::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            button = GamepadButton::DpadDown;
            return true;
        default:
            return false;
    }
}

// The result tells whether the event's type is handled here, not whether the sink was called:
// repeats, unknown keys and events of unknown pads are dropped and still return true.
bool SdlInput::handle(const SDL_Event& event, const Geometry& g, BackendEventSink& sink) {
    // Mouse events come in window units, which differ from pixels on a high-density display: a
    // window 960 wide with 1920 pixels gives a scale of 2, so x = 100 becomes 200. The lower bound
    // of 1 avoids a division by zero.
    const float mouseScaleX =
        static_cast<float>(g.pixelWidth) / static_cast<float>(std::max(1, g.windowWidth));
    const float mouseScaleY =
        static_cast<float>(g.pixelHeight) / static_cast<float>(std::max(1, g.windowHeight));
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key reaches the sink as one press and, later, one
            // release.
            if (event.key.repeat != 0) {
                return true;
            }
            const KeyCode key = keyFromScancode(event.key.keysym.scancode);
            if (key == KeyCode::Unknown) {
                return true;
            }
            if (event.type == SDL_KEYDOWN) {
                sink.keyPressed(key);
            } else {
                sink.keyReleased(key);
            }
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches; those are skipped because the finger
            // events below report the same touch. A second left press while one is held is dropped
            // too, so touch 0 never begins twice without an end between.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                mouseDown_) {
                return true;
            }
            mouseDown_ = true;
            mouseX_ = static_cast<float>(event.button.x) * mouseScaleX;
            mouseY_ = static_cast<float>(event.button.y) * mouseScaleY;
            pointerX_ = mouseX_;
            pointerY_ = mouseY_;
            sink.touchBegan(0, mouseX_, mouseY_);
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return true;
            }
            // The pointer is followed with the button up as well, because the wheel case reports
            // its position. mouseX_ and mouseY_ move only during a press and serve cancelMouse.
            pointerX_ = static_cast<float>(event.motion.x) * mouseScaleX;
            pointerY_ = static_cast<float>(event.motion.y) * mouseScaleY;
            if (!mouseDown_) {
                return true;
            }
            mouseX_ = static_cast<float>(event.motion.x) * mouseScaleX;
            mouseY_ = static_cast<float>(event.motion.y) * mouseScaleY;
            sink.touchMoved(0, mouseX_, mouseY_);
            return true;
        case SDL_MOUSEBUTTONUP:
            // A release without a press on record is dropped. This happens after cancelMouse,
            // where the sink has already been told that the touch is over.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_) {
                return true;
            }
            mouseDown_ = false;
            mouseX_ = static_cast<float>(event.button.x) * mouseScaleX;
            mouseY_ = static_cast<float>(event.button.y) * mouseScaleY;
            pointerX_ = mouseX_;
            pointerY_ = mouseY_;
            sink.touchEnded(0, mouseX_, mouseY_);
            return true;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                return true;
            }
            // With a flipped (natural) wheel SDL reports the opposite sign; multiplying by -1
            // turns it back, so the same wheel movement gives the same sign under both settings.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // Smooth wheels report fractions in preciseY only.
            const float notches =
                event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
            const float steps = sign * notches;
            // A purely horizontal scroll has no vertical part and ends here without a call.
            if (steps != 0.0f) {
                sink.mouseWheel(pointerX_, pointerY_, steps);
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // pixel size directly, without the mouse scale: 0.5 on a width of 1920 is 960.
            const float x = event.tfinger.x * static_cast<float>(g.pixelWidth);
            const float y = event.tfinger.y * static_cast<float>(g.pixelHeight);
            const std::int64_t id =
                fingerTouch(event.tfinger.touchId, event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id == 0) {
                return true;  // motion or release of a finger that was never reported down
            }
            if (event.type == SDL_FINGERDOWN) {
                sink.touchBegan(id, x, y);
            } else if (event.type == SDL_FINGERMOTION) {
                sink.touchMoved(id, x, y);
            } else {
                // Frees the id for the next finger. The local copy is still good for the call
                // below.
                fingers_.erase({event.tfinger.touchId, event.tfinger.fingerId});
                sink.touchEnded(id, x, y);
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index; for the removal and the axis and
            // button events it is the instance id, the key of pads_.
            addController(event.cdevice.which, sink);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            removeController(event.cdevice.which, sink);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            auto pad = pads_.find(event.caxis.which);
            if (pad != pads_.end()) {
                stickMoved(pad->second, event.caxis.axis, event.caxis.value, sink);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto pad = pads_.find(event.cbutton.which);
            GamepadButton button{};
            if (pad == pads_.end() || !buttonFromSdl(event.cbutton.button, button)) {
                return true;
            }
            buttonChanged(pad->second, button, event.type == SDL_CONTROLLERBUTTONDOWN, sink);
            return true;
        }
        default:
            return false;
    }
}

namespace {

bool isDpad(GamepadButton button) {
    return button == GamepadButton::DpadLeft || button == GamepadButton::DpadRight ||
           button == GamepadButton::DpadUp || button == GamepadButton::DpadDown;
}

// Gives each button its own bit in dpadHeld, which needs enum values smaller than the number of
// bits in unsigned.
unsigned bitOf(GamepadButton button) {
    return 1u << static_cast<unsigned>(button);
}

// The d-pad button a stick direction (-1 or 1) on an axis stands for; SDL's y grows downwards.
GamepadButton stickButton(bool horizontal, int direction) {
    if (horizontal) {
        return direction < 0 ? GamepadButton::DpadLeft : GamepadButton::DpadRight;
    }
    return direction < 0 ? GamepadButton::DpadUp : GamepadButton::DpadDown;
}

}  // namespace

// A direction counts as held while the d-pad or the stick pushes it. stickX and stickY are -1, 0
// or 1, and 0 holds nothing.
bool SdlInput::directionHeld(const Pad& pad, GamepadButton button) {
    if ((pad.dpadHeld & bitOf(button)) != 0) {
        return true;
    }
    const auto stickHolds = [button](bool horizontal, int direction) {
        return direction != 0 && stickButton(horizontal, direction) == button;
    };
    return stickHolds(true, pad.stickX) || stickHolds(false, pad.stickY);
}

// Buttons outside the d-pad pass straight through. For a direction, the merged state before and
// after the change is compared and only a difference is reported: with the stick already left,
// pressing d-pad left sends nothing, and the release follows when the last of the two lets go.
void SdlInput::buttonChanged(Pad& pad, GamepadButton button, bool down, BackendEventSink& sink) {
    if (!isDpad(button)) {
        if (down) {
            sink.gamepadButtonPressed(pad.number, button);
        } else {
            sink.gamepadButtonReleased(pad.number, button);
        }
        return;
    }
    const bool before = directionHeld(pad, button);
    pad.dpadHeld = down ? pad.dpadHeld | bitOf(button) : pad.dpadHeld & ~bitOf(button);
    const bool after = directionHeld(pad, button);
    if (after && !before) {
        sink.gamepadButtonPressed(pad.number, button);
    } else if (before && !after) {
        sink.gamepadButtonReleased(pad.number, button);
    }
}

// Turns the left stick into d-pad presses; other axes are ignored. The two thresholds keep a stick
// resting near one limit from flickering: 20000 presses right, falling to 10000 keeps it held, and
// 8000 releases it.
void SdlInput::stickMoved(Pad& pad, int axis, int value, BackendEventSink& sink) {
    constexpr int kPress = 16384;
    constexpr int kRelease = 8192;
    const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!horizontal && axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return;
    }
    // A reference into the pad, so the assignment to held below changes what directionHeld sees.
    int& held = horizontal ? pad.stickX : pad.stickY;
    int direction = held;
    if (value >= kPress) {
        direction = 1;
    } else if (value <= -kPress) {
        direction = -1;
    } else if (value > -kRelease && value < kRelease) {
        direction = 0;
    }
    if (direction == held) {
        return;
    }
    const int before = held;
    // Has to be stored before the directionHeld check: with the old value still in place, the old
    // direction would look held and its release would never be sent. A jump from right to left
    // sends the release first, then the press.
    held = direction;
    if (before != 0 && !directionHeld(pad, stickButton(horizontal, before))) {
        sink.gamepadButtonReleased(pad.number, stickButton(horizontal, before));
    }
    if (direction != 0) {
        const GamepadButton button = stickButton(horizontal, direction);
        // Already down when the d-pad pushes the same way.
        if ((pad.dpadHeld & bitOf(button)) == 0) {
            sink.gamepadButtonPressed(pad.number, button);
        }
    }
}

// Ends a running mouse touch as cancelled, at its last known position. Does nothing when the
// button is not down.
void SdlInput::cancelMouse(BackendEventSink& sink) {
    if (mouseDown_) {
        mouseDown_ = false;
        sink.touchCancelled(0, mouseX_, mouseY_);
    }
}

// Finger ids are looked up together with their device, so equal ids on two touch devices stay
// apart. Returns 0 for an unknown finger unless create is set; a known finger keeps its id either
// way.
std::int64_t SdlInput::fingerTouch(std::int64_t device, std::int64_t finger, bool create) {
    const auto key = std::make_pair(device, finger);
    auto it = fingers_.find(key);
    if (it != fingers_.end()) {
        return it->second;
    }
    if (!create) {
        return 0;
    }
    // The lowest id from 1 that no finger down holds; 0 is the mouse.
    std::int64_t id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& e) { return e.second == id; })) {
        ++id;
    }
    fingers_.emplace(key, id);
    return id;
}

void SdlInput::addController(int deviceIndex, BackendEventSink& sink) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    // A controller that fails to open gets no entry in pads_, so its later events are dropped.
    if (controller == nullptr) {
        return;
    }
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.count(instance) != 0) {
        SDL_GameControllerClose(controller);  // already open: drop the second reference
        return;
    }
    // The lowest number from 0 that no open pad holds. With pads 0 and 1, unplugging 0 leaves the
    // other as 1, and the next one added becomes 0.
    int number = 0;
    while (std::any_of(pads_.begin(), pads_.end(),
                       [number](const auto& e) { return e.second.number == number; })) {
        ++number;
    }
    pads_.emplace(instance, Pad{controller, number});
    sink.gamepadAdded(number);
}

void SdlInput::removeController(std::int32_t instanceId, BackendEventSink& sink) {
    auto it = pads_.find(instanceId);
    if (it == pads_.end()) {
        return;
    }
    // Copied out first, because erasing the entry invalidates the iterator. Held buttons get no
    // release calls of their own; the sink hears only that the pad is gone.
    const int number = it->second.number;
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    sink.gamepadRemoved(number);
}

}  // namespace engine
