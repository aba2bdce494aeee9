/*
 * Passes backend events on to the director's event dispatcher, converting positions on the way. It
 * remembers which keys and gamepad buttons are down, so that it can release them itself when focus
 * goes or a gamepad is removed. Presses and releases update those sets before the dispatcher is
 * called, so a listener that re-enters the router finds them current. Background, foreground and
 * quit events go to the director instead.
 */
#include "platform/engine/InputRouter.h"

#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/NotificationCenter.h"

namespace engine {

namespace {
// Ids from 0 to the int maximum have an empty upper half and pass unchanged; 4294967298, with
// upper half 1 and lower half 2, becomes 3. The result depends on the id alone, so all phases of a
// touch agree.
int foldId(std::int64_t id) {
    return static_cast<int>(id ^ (id >> 32));
}
}  // namespace

void InputRouter::touchBegan(std::int64_t id, float x, float y) {
    forwardTouch(&EventDispatcher::touchBegan, id, x, y);
}

void InputRouter::touchMoved(std::int64_t id, float x, float y) {
    forwardTouch(&EventDispatcher::touchMoved, id, x, y);
}

void InputRouter::touchEnded(std::int64_t id, float x, float y) {
    forwardTouch(&EventDispatcher::touchEnded, id, x, y);
}

void InputRouter::touchCancelled(std::int64_t id, float x, float y) {
    forwardTouch(&EventDispatcher::touchCancelled, id, x, y);
}

void InputRouter::forwardTouch(TouchPhase phase, std::int64_t id, float x, float y) {
    const Vec2 p = director_.windowToDesign({x, y});
    (director_.getEventDispatcher().*phase)(foldId(id), p.x, p.y);
}

void InputRouter::mouseWheel(float x, float y, float steps) {
    const Vec2 p = director_.windowToDesign({x, y});
    director_.getEventDispatcher().mouseWheel(p.x, p.y, steps);
}

void InputRouter::keyPressed(KeyCode key) {
    // A set, so a repeated press is held once and gets one release on focus loss, though each
    // press is still passed on.
    held_.insert(key);
    director_.getEventDispatcher().keyPressed(key);
}

void InputRouter::keyReleased(KeyCode key) {
    // Erasing a key that is not held does nothing, as when its release arrives after focusLost;
    // the dispatcher still hears it.
    held_.erase(key);
    director_.getEventDispatcher().keyReleased(key);
}

void InputRouter::gamepadAdded(int gamepad) {
    director_.getEventDispatcher().gamepadAdded(gamepad);
}

void InputRouter::gamepadRemoved(int gamepad) {
    releasePadButtons(gamepad);
    director_.getEventDispatcher().gamepadRemoved(gamepad);
}

void InputRouter::gamepadButtonPressed(int gamepad, GamepadButton button) {
    heldPadButtons_.insert({gamepad, button});
    director_.getEventDispatcher().gamepadButtonPressed(gamepad, button);
}

void InputRouter::gamepadButtonReleased(int gamepad, GamepadButton button) {
    heldPadButtons_.erase({gamepad, button});
    director_.getEventDispatcher().gamepadButtonReleased(gamepad, button);
}

void InputRouter::releasePadButtons(int gamepad) {
    // Taken out of the set before any listener runs: a listener may feed the router again.
    std::vector<GamepadButton> released;
    for (auto it = heldPadButtons_.begin(); it != heldPadButtons_.end();) {
        if (it->first == gamepad) {
            released.push_back(it->second);
            // erase returns the next element, so the iterator advances by hand only past the
            // entries that are kept.
            it = heldPadButtons_.erase(it);
        } else {
            ++it;
        }
    }
    for (GamepadButton button : released) {
        // The extra true marks releases made here; those reported by the backend are passed on
        // without it.
        director_.getEventDispatcher().gamepadButtonReleased(gamepad, button, true);
    }
}

void InputRouter::focusLost() {
    // The keys are moved to a local set first, so a listener that presses or releases keys
    // meanwhile does not disturb the loop.
    const std::set<KeyCode> held = std::move(held_);
    held_.clear();
    for (KeyCode key : held) {
        director_.getEventDispatcher().keyReleased(key, true);
    }
    // Taken only after the key listeners have run, so button changes they cause are still counted.
    const std::set<std::pair<int, GamepadButton>> pads = std::move(heldPadButtons_);
    heldPadButtons_.clear();
    for (const auto& [gamepad, button] : pads) {
        director_.getEventDispatcher().gamepadButtonReleased(gamepad, button, true);
    }
    director_.getEventDispatcher().cancelAllTouches();
    NotificationCenter::getInstance()->postNotification(kFocusLostNotification);
}

void InputRouter::enteredBackground() {
    // The callback is optional; without one the event is dropped.
    if (director_.onBackground_) {
        director_.onBackground_();
    }
}

void InputRouter::enteredForeground() {
    if (director_.onForeground_) {
        director_.onForeground_();
    }
}

void InputRouter::quitRequested() {
    director_.end();
}

}  // namespace engine
