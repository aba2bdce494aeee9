#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Vec2.h"

namespace engine {

class Node;
class Touch;

// Kept for callback signatures; carries nothing the callbacks need.
class Event {
public:
    enum class Type { Touch, Keyboard, Gamepad, Mouse };
    explicit Event(Type type, bool cancelled = false) : type_(type), cancelled_(cancelled) {}
    Type getType() const { return type_; }
    // A release the player did not make: the key or button was still held when the window
    // lost focus or its pad was unplugged. Steering lets go; an action should not fire.
    bool isCancelled() const { return cancelled_; }

private:
    Type type_;
    bool cancelled_;
};

// One-by-one touch listener. onTouchBegan claims a touch by returning true; the claimer
// then gets that touch's moved and ended (or cancelled) calls. With swallowTouches (the
// default) a claimed touch is offered to no later listener.
class TouchListener : public Ref {
public:
    static TouchListener* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    bool swallowTouches = true;
    bool enabled = true;

private:
    TouchListener() = default;
};

class KeyboardListener : public Ref {
public:
    static KeyboardListener* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
    bool enabled = true;

private:
    KeyboardListener() = default;
};

// The mouse wheel, at the pointer's design point; steps as BackendEventSink::mouseWheel. A
// listener that answers true takes the turn from every later one.
class MouseListener : public Ref {
public:
    static MouseListener* create();
    std::function<bool(Vec2 location, float steps, Event*)> onMouseWheel;
    bool enabled = true;

private:
    MouseListener() = default;
};

class GamepadListener : public Ref {
public:
    static GamepadListener* create();
    std::function<void(int gamepad)> onConnected;
    std::function<void(int gamepad)> onDisconnected;
    std::function<void(int gamepad, GamepadButton, Event*)> onButtonPressed;
    std::function<void(int gamepad, GamepadButton, Event*)> onButtonReleased;
    bool enabled = true;

private:
    GamepadListener() = default;
};

// Delivers input to listeners bound to nodes.
//
// Order: listeners are asked in reverse draw order of their nodes in the running scene (the
// node drawn on top first); listeners of one node in order of adding. Listeners whose node
// is not running (not in the running scene, or in a covered one) or is paused get nothing.
// A listener goes away with its node (node destruction or cleanup). Adding or removing
// listeners or nodes during a dispatch is safe: a removed listener is not called again,
// one added during a dispatch first hears the next event. Main thread only.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher retains the listener while it is bound to node.
    void addTouchListener(TouchListener* listener, Node* node);
    void addKeyboardListener(KeyboardListener* listener, Node* node);
    void addGamepadListener(GamepadListener* listener, Node* node);
    void addMouseListener(MouseListener* listener, Node* node);
    void removeListener(Ref* listener);
    void removeListenersForNode(Node* node);
    std::size_t listenerCount() const;

    // Touch ids must be unique among the touches down; locations are design points. A
    // began for an id already down cancels the old touch first; moves and ends of unknown
    // ids are ignored.
    void touchBegan(int id, float x, float y);
    void touchMoved(int id, float x, float y);
    void touchEnded(int id, float x, float y);
    void touchCancelled(int id, float x, float y);
    // Cancels every touch that is down (claimers get onTouchCancelled).
    void cancelAllTouches();

    void mouseWheel(float x, float y, float steps);

    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key, bool cancelled = false);
    void gamepadAdded(int gamepad);
    void gamepadRemoved(int gamepad);
    void gamepadButtonPressed(int gamepad, GamepadButton button);
    void gamepadButtonReleased(int gamepad, GamepadButton button, bool cancelled = false);

    // While disabled, new touches are ignored (touches already claimed keep flowing).
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }

private:
    struct Binding;
    struct ActiveTouch;
    using TouchPhase = std::function<void(Touch*, Event*)>;

    void addBinding(int kind, Ref* listener, Node* node);
    std::vector<Binding*> orderedBindings(int kind);
    // Runs deliver as one dispatch: removals during it take effect when the outermost ends.
    template <typename Deliver>
    void dispatch(Deliver&& deliver);
    // Offers an event to the live listeners of kind, top-most first, until call returns true.
    template <typename Offer>
    void offer(int kind, Offer&& call);
    void finishTouch(int id, Vec2 location, bool cancelled);
    // Calls that phase of the touch's listeners that claimed it and are still bound.
    void dispatchToClaimers(const ActiveTouch& record, TouchPhase TouchListener::*phase);
    void dispatchKey(KeyCode key, std::function<void(KeyCode, Event*)> KeyboardListener::*phase,
                     bool cancelled);
    void dispatchGamepad(const std::function<void(GamepadListener&)>& call);
    void purge();

    std::vector<std::unique_ptr<Binding>> bindings_;
    std::vector<std::shared_ptr<ActiveTouch>> touches_;
    bool touchEnabled_ = true;
    int dispatching_ = 0;
};

}  // namespace engine
