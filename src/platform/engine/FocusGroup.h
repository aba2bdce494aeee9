#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/engine/DrawNode.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

namespace engine {

class Event;

// Keyboard and gamepad focus on one menu screen: which of its items has focus, how keys and
// pad buttons move it, and the ring that shows it.
//
// Items are nodes of the screen in the order Tab visits them. Tab and Shift+Tab move to the
// next and the previous item (wrapping); the arrow keys and the d-pad move to the nearest
// item in their direction, one in the same row or column first, except that Left and Right change an item
// that has an adjust step instead. Enter, Space and the pad's A activate the focused item on their release,
// and only when their press was seen here, so a key pressed on one screen never activates
// something on the next; B calls onBack. Touches and the mouse never move the focus.
//
// The focus starts on the first item added or on the one given to focus(). Items that are
// unavailable (their `available` test answers false, or their node is hidden) are skipped
// and never keep the focus. The ring, a child of the group drawn around the focused item's
// bounds, shows from the first key or pad button that moves or activates the focus on any
// screen; until then the screen looks as it does without the group.
//
// The group is a node: add it to the scene it serves, above the items. Main thread only.
class FocusGroup : public Node {
public:
    enum class Move { Up, Down, Left, Right, Next, Previous };

    // The empty initialisers let a braced list set only the members it names, without a
    // warning: {.node = n, .activate = f}.
    struct Item {
        RefPtr<Node> node{};
        std::function<void()> activate{};
        // Left (-1) and Right (+1); when empty they move the focus.
        std::function<void(int step)> adjust{};
        // When set and false, the item is skipped.
        std::function<bool()> available{};
        // When set, the nodes the ring frames (and moves measure from) instead of node and
        // all its descendants: for an item with a large glow around it.
        std::vector<RefPtr<Node>> outline{};
    };

    static FocusGroup* create();
    ~FocusGroup() override;

    void addItem(Item item);
    // The item whose node this is gets the focus (when it is available).
    void focus(const Node* node);
    // The focused node, or nullptr when no item is available.
    Node* getFocusedNode() const;
    // Moves or adjusts as the key for that move would; false when nothing changed.
    bool move(Move move);
    // Activates the focused item; false when there is none.
    bool activate();

    // The title's arrows steer seat 2: with false, the arrow keys leave the focus alone.
    void setArrowKeysMoveFocus(bool on) { arrowKeys_ = on; }
    // For items in one row: Up and Down move to the previous and the next item, as
    // Shift+Tab and Tab do, instead of to the nearest item above and below.
    void setUpDownInOrder(bool on) { upDownInOrder_ = on; }
    // Pad buttons with a meaning of the screen's own; a call that answers true takes the
    // press (or release) from the group.
    std::function<bool(int gamepad, GamepadButton button)> onGamepadPressed;
    std::function<void()> onBack;

    // The ring: its colour is the node colour (a menu may run a colour cycle on it).
    DrawNode* getRing() const { return ring_.get(); }
    bool isRingShown() const;
    // Every screen starts without the ring again (for tests and fresh starts).
    static void resetRingShown();
    // The item's bounds in world space: its content rectangle and those of its visible
    // descendants, as one axis-aligned rectangle.
    static Rect worldBounds(const Node* node);
    // The rectangle the ring frames for the focused item (empty without one).
    Rect focusedBounds() const;

protected:
    FocusGroup() = default;
    bool init() override;

private:
    class Ring;

    bool isAvailable(std::size_t index) const;
    Rect itemBounds(std::size_t index) const;
    // The focused index after skipping unavailable items, or npos.
    std::size_t current() const;
    bool step(int direction);
    bool moveSpatially(Vec2 direction);
    void userMoved();
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key, const Event* event);
    void padPressed(int gamepad, GamepadButton button);
    void padReleased(int gamepad, GamepadButton button, const Event* event);

    std::vector<Item> items_;
    std::size_t focused_ = 0;
    bool arrowKeys_ = true;
    bool upDownInOrder_ = false;
    bool shiftHeld_ = false;
    bool confirmKeyArmed_ = false;
    bool padConfirmArmed_ = false;
    bool padBackArmed_ = false;
    RefPtr<DrawNode> ring_;
};

}  // namespace engine
