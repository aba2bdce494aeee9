/*
 * Delivers touch, mouse wheel, key and gamepad input to listeners, each bound to a node. offer()
 * asks the listeners of one kind from front to back and stops when one takes the event; key and
 * gamepad events are never taken. A touch belongs to the listeners that claimed it in
 * touchBegan(), and its later moves and its end go straight to them through dispatchToClaimers().
 * Callbacks may add or remove listeners: dispatching_ counts the deliveries under way, and purge()
 * frees removed bindings only when it is back at zero.
 */
#include "platform/engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Touch.h"

namespace engine {

namespace {
enum Kind { kTouch, kKeyboard, kGamepad, kMouse };
}

struct EventDispatcher::Binding {
    int kind = kTouch;
    RefPtr<Ref> listener;
    // Not owned: live() reads through it, so the bindings must be removed before the node is
    // destroyed.
    Node* node = nullptr;  // null once removed
    bool fresh = false;    // added during a dispatch

    TouchListener* touch() const { return static_cast<TouchListener*>(listener.get()); }
    KeyboardListener* keyboard() const { return static_cast<KeyboardListener*>(listener.get()); }
    GamepadListener* gamepad() const { return static_cast<GamepadListener*>(listener.get()); }
    MouseListener* mouse() const { return static_cast<MouseListener*>(listener.get()); }
    // A fresh binding is not live, so a listener added by a callback does not get the event being
    // delivered.
    bool live() const { return node && !fresh && node->isRunning() && !node->isPaused(); }
};

struct EventDispatcher::ActiveTouch {
    int id = 0;
    RefPtr<Touch> touch;
    std::vector<Binding*> claimers;  // bindings stay allocated until no touch refers to them
};

namespace {

template <typename Listener>
Listener* autoreleased(Listener* listener) {
    listener->autorelease();
    return listener;
}

}  // namespace

TouchListener* TouchListener::create() {
    return autoreleased(new TouchListener);
}

KeyboardListener* KeyboardListener::create() {
    return autoreleased(new KeyboardListener);
}

GamepadListener* GamepadListener::create() {
    return autoreleased(new GamepadListener);
}

MouseListener* MouseListener::create() {
    return autoreleased(new MouseListener);
}

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addTouchListener(TouchListener* listener, Node* node) {
    addBinding(kTouch, listener, node);
}

void EventDispatcher::addKeyboardListener(KeyboardListener* listener, Node* node) {
    addBinding(kKeyboard, listener, node);
}

void EventDispatcher::addGamepadListener(GamepadListener* listener, Node* node) {
    addBinding(kGamepad, listener, node);
}

void EventDispatcher::addMouseListener(MouseListener* listener, Node* node) {
    addBinding(kMouse, listener, node);
}

void EventDispatcher::addBinding(int kind, Ref* listener, Node* node) {
    if (!listener || !node) {
        return;
    }
    // No check for duplicates: a listener added twice is asked twice, and removeListener() takes
    // both bindings out.
    auto b = std::make_unique<Binding>();
    b->kind = kind;
    b->listener = listener;
    b->node = node;
    b->fresh = dispatching_ > 0;
    bindings_.push_back(std::move(b));
}

void EventDispatcher::removeListener(Ref* listener) {
    for (auto& b : bindings_) {
        if (b->listener.get() == listener) {
            // Only marked here. A running dispatch holds raw pointers to the bindings, so erasing
            // one now would leave it with a dangling pointer.
            b->node = nullptr;
        }
    }
    if (dispatching_ == 0) {
        purge();
    }
}

void EventDispatcher::removeListenersForNode(Node* node) {
    for (auto& b : bindings_) {
        if (b->node == node) {
            b->node = nullptr;
        }
    }
    if (dispatching_ == 0) {
        purge();
    }
}

std::size_t EventDispatcher::listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(bindings_.begin(), bindings_.end(), [](const auto& b) { return b->node != nullptr; }));
}

void EventDispatcher::purge() {
    // Claimers go first: they point to the bindings, and this test would read freed memory once
    // those are erased.
    for (auto& t : touches_) {
        std::erase_if(t->claimers, [](Binding* b) { return b->node == nullptr; });
    }
    std::erase_if(bindings_, [](const std::unique_ptr<Binding>& b) { return b->node == nullptr; });
    for (auto& b : bindings_) {
        b->fresh = false;
    }
}

// Reverse draw order of the running scene and the overlay: walk them in draw order, numbering
// nodes.
std::vector<EventDispatcher::Binding*> EventDispatcher::orderedBindings(int kind) {
    std::vector<Binding*> out;
    for (auto& b : bindings_) {
        if (b->kind == kind && b->live()) {
            out.push_back(b.get());
        }
    }
    if (out.empty()) {
        return out;
    }
    std::unordered_map<const Node*, int> order;
    int counter = 0;
    auto walk = [&](auto&& self, const Node* node) -> void {
        const auto& children = node->getChildren();
        std::size_t i = 0;
        // Children must come sorted by z order, as this stops at the first one that is not
        // negative. A child at -1 gets number 0, its parent 1 and a child at 2 gets 2, so they are
        // asked in the order 2, parent, -1.
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
            self(self, children[i]);
        }
        order[node] = counter++;
        for (; i < children.size(); ++i) {
            self(self, children[i]);
        }
    };
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        walk(walk, scene);
    }
    // The overlay is drawn over the scene, so it is asked first.
    if (const Node* overlay = Director::getInstance()->getOverlay()) {
        walk(walk, overlay);
    }
    // Drops bindings whose node hangs in neither tree, such as one in a scene that is not on top.
    std::erase_if(out, [&](Binding* b) { return !order.contains(b->node); });
    // Stable, so listeners on the same node keep the order they were added in.
    std::stable_sort(out.begin(), out.end(),
                     [&](Binding* x, Binding* y) { return order[x->node] > order[y->node]; });
    return out;
}

template <typename Deliver>
void EventDispatcher::dispatch(Deliver&& deliver) {
    // A counter and not a flag, since callbacks may start further dispatches; only the outermost
    // one purges.
    ++dispatching_;
    deliver();
    --dispatching_;
    if (dispatching_ == 0) {
        purge();
    }
}

namespace {

// Calls a copy: a callback may replace or remove itself while it runs.
template <typename Callback, typename... Args>
auto callCopy(const Callback& callback, Args&&... args) {
    Callback call = callback;
    return call(std::forward<Args>(args)...);
}

}  // namespace

template <typename Offer>
void EventDispatcher::offer(int kind, Offer&& call) {
    dispatch([&] {
        for (Binding* b : orderedBindings(kind)) {
            // Checked again because an earlier callback may have removed, stopped or paused this
            // node since the list was made.
            if (!b->live()) {
                continue;
            }
            RefPtr<Ref> keep = b->listener;
            if (call(*b)) {
                break;
            }
        }
    });
}

void EventDispatcher::touchBegan(int id, float x, float y) {
    for (auto& t : touches_) {
        if (t->id == id) {
            // A second began for a live id cancels the first, so an id has one record at most.
            // finishTouch() erases from touches_, so the loop must end here.
            finishTouch(id, t->touch->getLocation(), true);
            break;
        }
    }
    // Only new touches are refused; those already claimed still get their moves and their end.
    if (!touchEnabled_) {
        return;
    }
    // Shared so that a callback ending this touch (cancelAllTouches) cannot free it mid-loop.
    auto record = std::make_shared<ActiveTouch>();
    record->id = id;
    record->touch = Touch::create(id, Vec2(x, y));
    touches_.push_back(record);

    Event event(Event::Type::Touch);
    RefPtr<Touch> touch = record->touch;
    offer(kTouch, [&](Binding& b) {
        TouchListener* l = b.touch();
        if (!l->enabled || !l->onTouchBegan || !callCopy(l->onTouchBegan, touch.get(), &event)) {
            return false;
        }
        // A claim without swallowing lets the search go on: if the front listener claims and the
        // next claims and swallows, both follow the touch and a third is never asked.
        record->claimers.push_back(&b);
        return l->swallowTouches;
    });
    // A touch that no listener holds is not kept.
    if (record->claimers.empty()) {
        // Compared by record and not by id, as a callback may have begun a new touch with this id.
        std::erase_if(touches_, [&](const auto& t) { return t == record; });
    }
}

void EventDispatcher::touchMoved(int id, float x, float y) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const auto& t) { return t->id == id; });
    if (it == touches_.end()) {
        return;
    }
    std::shared_ptr<ActiveTouch> record = *it;
    record->touch->moveTo(Vec2(x, y));
    dispatchToClaimers(*record, &TouchListener::onTouchMoved);
}

void EventDispatcher::touchEnded(int id, float x, float y) {
    finishTouch(id, Vec2(x, y), false);
}

void EventDispatcher::touchCancelled(int id, float x, float y) {
    finishTouch(id, Vec2(x, y), true);
}

void EventDispatcher::finishTouch(int id, Vec2 location, bool cancelled) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const auto& t) { return t->id == id; });
    if (it == touches_.end()) {
        return;
    }
    std::shared_ptr<ActiveTouch> record = std::move(*it);
    // Off the list before the callbacks run, so a touch is ended or cancelled once even if a
    // callback asks again, and the loop in cancelAllTouches() makes progress.
    touches_.erase(it);
    if (record->touch->getLocation() != location) {
        record->touch->moveTo(location);
    }
    dispatchToClaimers(*record, cancelled ? &TouchListener::onTouchCancelled : &TouchListener::onTouchEnded);
}

void EventDispatcher::dispatchToClaimers(const ActiveTouch& record, TouchPhase TouchListener::*phase) {
    RefPtr<Touch> touch = record.touch;
    const std::vector<Binding*> claimers = record.claimers;
    Event event(Event::Type::Touch);
    dispatch([&] {
        for (Binding* b : claimers) {
            // Tests only for removal, not live() or enabled, so a listener whose node was paused
            // since it claimed the touch still hears how it ends.
            if (!b->node) {
                continue;
            }
            RefPtr<Ref> keep = b->listener;
            if (b->touch()->*phase) {
                callCopy(b->touch()->*phase, touch.get(), &event);
            }
        }
    });
}

void EventDispatcher::cancelAllTouches() {
    // Starts from the front each time because callbacks may change the list; a touch they begin is
    // cancelled as well.
    while (!touches_.empty()) {
        finishTouch(touches_.front()->id, touches_.front()->touch->getLocation(), true);
    }
}

void EventDispatcher::mouseWheel(float x, float y, float steps) {
    Event event(Event::Type::Mouse);
    offer(kMouse, [&](Binding& b) {
        MouseListener* l = b.mouse();
        // The first listener whose callback returns true takes the wheel event; one that is
        // disabled or has no callback passes it on.
        return l->enabled && l->onMouseWheel && callCopy(l->onMouseWheel, Vec2(x, y), steps, &event);
    });
}

void EventDispatcher::keyPressed(KeyCode key) {
    dispatchKey(key, &KeyboardListener::onKeyPressed, false);
}

void EventDispatcher::keyReleased(KeyCode key, bool cancelled) {
    dispatchKey(key, &KeyboardListener::onKeyReleased, cancelled);
}

void EventDispatcher::dispatchKey(KeyCode key, std::function<void(KeyCode, Event*)> KeyboardListener::*phase,
                                  bool cancelled) {
    Event event(Event::Type::Keyboard, cancelled);
    offer(kKeyboard, [&](Binding& b) {
        KeyboardListener* l = b.keyboard();
        if (l->enabled && l->*phase) {
            callCopy(l->*phase, key, &event);
        }
        // Never takes the key, so a listener behind others still receives it.
        return false;
    });
}

void EventDispatcher::dispatchGamepad(const std::function<void(GamepadListener&)>& call) {
    offer(kGamepad, [&](Binding& b) {
        // Tested here once for the gamepad callbacks below, which only check that their function
        // is set.
        if (b.gamepad()->enabled) {
            call(*b.gamepad());
        }
        return false;
    });
}

void EventDispatcher::gamepadAdded(int gamepad) {
    dispatchGamepad([&](GamepadListener& l) {
        if (l.onConnected) {
            callCopy(l.onConnected, gamepad);
        }
    });
}

void EventDispatcher::gamepadRemoved(int gamepad) {
    dispatchGamepad([&](GamepadListener& l) {
        if (l.onDisconnected) {
            callCopy(l.onDisconnected, gamepad);
        }
    });
}

void EventDispatcher::gamepadButtonPressed(int gamepad, GamepadButton button) {
    Event event(Event::Type::Gamepad);
    dispatchGamepad([&](GamepadListener& l) {
        if (l.onButtonPressed) {
            callCopy(l.onButtonPressed, gamepad, button, &event);
        }
    });
}

void EventDispatcher::gamepadButtonReleased(int gamepad, GamepadButton button, bool cancelled) {
    Event event(Event::Type::Gamepad, cancelled);
    dispatchGamepad([&](GamepadListener& l) {
        if (l.onButtonReleased) {
            callCopy(l.onButtonReleased, gamepad, button, &event);
        }
    });
}

}  // namespace engine
