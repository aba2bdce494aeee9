#pragma once

#include <set>
#include <utility>

#include "platform/engine/Backend.h"

namespace engine {

class Director;
class EventDispatcher;

// Posted through the NotificationCenter after the input held at a loss of focus was
// released: the player has turned to another window.
inline constexpr const char* kFocusLostNotification = "engine.focusLost";

// The director's sink for backend events: maps window pixels to design points and passes
// input to the event dispatcher. Touch ids outside the int range are folded into it. Losing
// focus releases every held key and gamepad button (listeners hear the releases) and cancels
// the touches down. A gamepad unplugged with buttons held releases them before its removal
// is passed on, whether or not the backend reports those releases itself.
class InputRouter : public BackendEventSink {
public:
    explicit InputRouter(Director& director) : director_(director) {}

    void touchBegan(std::int64_t id, float x, float y) override;
    void touchMoved(std::int64_t id, float x, float y) override;
    void touchEnded(std::int64_t id, float x, float y) override;
    void touchCancelled(std::int64_t id, float x, float y) override;
    void mouseWheel(float x, float y, float steps) override;
    void keyPressed(KeyCode key) override;
    void keyReleased(KeyCode key) override;
    void gamepadAdded(int gamepad) override;
    void gamepadRemoved(int gamepad) override;
    void gamepadButtonPressed(int gamepad, GamepadButton button) override;
    void gamepadButtonReleased(int gamepad, GamepadButton button) override;
    void focusLost() override;
    void enteredBackground() override;
    void enteredForeground() override;
    void windowResized(int pixelWidth, int pixelHeight) override {}
    void quitRequested() override;

private:
    using TouchPhase = void (EventDispatcher::*)(int id, float x, float y);

    Director& director_;
    // One touch event in design points, its id folded, to the dispatcher's handler of its phase.
    void forwardTouch(TouchPhase phase, std::int64_t id, float x, float y);
    void releasePadButtons(int gamepad);

    std::set<KeyCode> held_;
    std::set<std::pair<int, GamepadButton>> heldPadButtons_;
};

}  // namespace engine
