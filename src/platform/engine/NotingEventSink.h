/*
 * Sits between a backend and the real event sink: each event override goes through note(), which
 * sets a flag and returns the target that the call is then forwarded to unchanged. A caller can so
 * poll takeNoted() to learn whether any input or window event arrived, without knowing which.
 */
#pragma once

#include "platform/engine/Backend.h"

namespace engine {

// Hands every event on to another sink and notes that one came.
class NotingEventSink : public BackendEventSink {
public:
    explicit NotingEventSink(BackendEventSink& target) : target_(target) {}

    // Whether an event came since the last call.
    bool takeNoted() {
        // Reading also clears, so events are not counted: after two touches the first call returns
        // true and the next false.
        const bool noted = noted_;
        noted_ = false;
        return noted;
    }

    void touchBegan(std::int64_t id, float x, float y) override { note().touchBegan(id, x, y); }
    void touchMoved(std::int64_t id, float x, float y) override { note().touchMoved(id, x, y); }
    void touchEnded(std::int64_t id, float x, float y) override { note().touchEnded(id, x, y); }
    void touchCancelled(std::int64_t id, float x, float y) override { note().touchCancelled(id, x, y); }
    void mouseWheel(float x, float y, float steps) override { note().mouseWheel(x, y, steps); }
    void keyPressed(KeyCode key) override { note().keyPressed(key); }
    void keyReleased(KeyCode key) override { note().keyReleased(key); }
    void gamepadAdded(int gamepad) override { note().gamepadAdded(gamepad); }
    void gamepadRemoved(int gamepad) override { note().gamepadRemoved(gamepad); }
    void gamepadButtonPressed(int gamepad, GamepadButton button) override {
        note().gamepadButtonPressed(gamepad, button);
    }
    void gamepadButtonReleased(int gamepad, GamepadButton button) override {
        note().gamepadButtonReleased(gamepad, button);
    }
    void focusLost() override { note().focusLost(); }
    void enteredBackground() override { note().enteredBackground(); }
    void enteredForeground() override { note().enteredForeground(); }
    void windowResized(int pixelWidth, int pixelHeight) override {
        note().windowResized(pixelWidth, pixelHeight);
    }
    void quitRequested() override { note().quitRequested(); }

private:
    // The flag is set before the target handles the event. An override that called target_
    // directly would go unnoticed.
    BackendEventSink& note() {
        noted_ = true;
        return target_;
    }

    // Not owned; the target must outlive this object.
    BackendEventSink& target_;
    bool noted_ = false;
};

}  // namespace engine
