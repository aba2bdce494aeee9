/*
 * Keeps a focus index over a list of menu items, changes it from key and pad events, and draws a
 * frame around the item that holds it. init() binds a keyboard and a gamepad listener to the group
 * node; a press moves the focus or arms a flag, and the matching release activates the item or
 * goes back. Code that needs the focused item asks current(), which searches onward from focused_
 * past unavailable items, so focused_ itself may name an item that cannot have the focus. The ring
 * is told of no change: it asks the group for the bounds at each draw. Whether rings show is one
 * flag shared by all groups.
 */
#include "platform/engine/FocusGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"

namespace engine {

namespace {

// The largest size_t, which no index into items_ can reach, so it can stand for "no item".
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
// A move's candidates are scored by distance along the move plus this much per unit across it,
// those outside the origin's row or column by far more.
constexpr float kAcrossWeight = 2.0f;
// Small, so distance along the move decides between items of one row: 100 along and 40 across
// scores 110 and loses to 105 straight ahead.
constexpr float kInBeamAcrossWeight = 0.25f;
// Ranks rows and columns first only while in-beam scores stay below a million. Floats near that
// size are still a sixteenth of a unit apart, so items outside the beam remain comparable with
// each other.
constexpr float kOutOfBeam = 1.0e6f;
// How far the ring stands off the item, and its two strokes: a soft glow and a bright line.
constexpr float kRingMargin = 3.0f;
constexpr float kGlowWidth = 4.0f;
constexpr float kLineWidth = 1.5f;

// Outside the class so that a ring once shown stays shown when another screen's group takes over.
bool ringShownEverywhere = false;

bool isConfirmKey(KeyCode key) {
    return key == KeyCode::Enter || key == KeyCode::Space;
}

// A frame of width w just inside rect r, as eight triangles.
void drawFrame(DrawNode& node, const Rect& r, float w, Color4B color) {
    // The left and right strips are shortened by w at both ends so no corner is painted twice,
    // which would show as a darker or brighter square in a translucent colour. A 100 by 40 frame
    // with w = 4 gets side strips 32 high.
    const Rect sides[] = {
        {r.minX(), r.minY(), r.size.width, w},
        {r.minX(), r.maxY() - w, r.size.width, w},
        {r.minX(), r.minY() + w, w, r.size.height - 2.0f * w},
        {r.maxX() - w, r.minY() + w, w, r.size.height - 2.0f * w},
    };
    for (const Rect& s : sides) {
        node.drawTriangle({s.minX(), s.minY()}, {s.maxX(), s.minY()}, {s.maxX(), s.maxY()}, color);
        node.drawTriangle({s.minX(), s.minY()}, {s.maxX(), s.maxY()}, {s.minX(), s.maxY()}, color);
    }
}

// The smallest rectangle covering both. A rectangle without size still counts as a point, which
// collectBounds uses to grow its bounds corner by corner.
Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.minX(), b.minX());
    const float y0 = std::min(a.minY(), b.minY());
    return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
}

// The world rectangle of node's content and its visible descendants'; has is false while none
// has a size.
void collectBounds(const Node& node, Rect& bounds, bool& has) {
    const Size size = node.getContentSize();
    if (size.width > 0.0f && size.height > 0.0f) {
        // All four corners are converted because under rotation any of them can be the outermost
        // one.
        const Vec2 corners[] = {node.convertToWorldSpace({0.0f, 0.0f}),
                                node.convertToWorldSpace({size.width, 0.0f}),
                                node.convertToWorldSpace({0.0f, size.height}),
                                node.convertToWorldSpace({size.width, size.height})};
        for (const Vec2& c : corners) {
            const Rect point(c.x, c.y, 0.0f, 0.0f);
            // The first point replaces bounds instead of joining it; otherwise the caller's
            // initial value would be covered too.
            bounds = has ? unite(bounds, point) : point;
            has = true;
        }
    }
    // Children count even when this node has no size of its own. A hidden child takes its whole
    // subtree out of the bounds.
    for (const Node* child : node.getChildren()) {
        if (child->isVisible()) {
            collectBounds(*child, bounds, has);
        }
    }
}

}  // namespace

// Draws itself around the group's focused item every frame.
class FocusGroup::Ring : public DrawNode {
public:
    // A plain pointer, since the group retains the ring: a retaining pointer back would keep both
    // alive for good.
    explicit Ring(const FocusGroup& group) : group_(&group) {}
    // The group goes first when something else still holds the ring.
    void detach() { group_ = nullptr; }

protected:
    void onDraw() override {
        // Cleared before the test, so a ring that should not show drops the frame of the previous
        // draw.
        clear();
        if (group_ == nullptr || group_->getFocusedNode() == nullptr || !group_->isRingShown()) {
            return;
        }
        const Rect world = group_->focusedBounds();
        const Vec2 low = convertToNodeSpace(world.origin - Vec2(kRingMargin, kRingMargin));
        const Vec2 high = convertToNodeSpace(
            world.origin + Vec2(world.size.width + kRingMargin, world.size.height + kRingMargin));
        // The margin was added in world space, while the strokes are in the ring's own space. A
        // flipped or rotated parent can swap the converted corners, hence min and abs.
        const Rect r(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                     std::abs(high.y - low.y));
        // The glow starts 4 outside r and is 5.5 wide, so it ends at the inner edge of the 1.5
        // line, which is drawn over it afterwards.
        drawFrame(*this,
                  {r.minX() - kGlowWidth, r.minY() - kGlowWidth, r.size.width + 2.0f * kGlowWidth,
                   r.size.height + 2.0f * kGlowWidth},
                  kGlowWidth + kLineWidth, Color4B{255, 255, 255, 70});
        drawFrame(*this, r, kLineWidth, Color4B{255, 255, 255, 255});
    }

private:
    const FocusGroup* group_;
};

FocusGroup::~FocusGroup() {
    // Null when init() failed before the ring was made.
    if (ring_) {
        static_cast<Ring*>(ring_.get())->detach();
    }
}

FocusGroup* FocusGroup::create() {
    auto* group = new FocusGroup;
    if (!group->init()) {
        delete group;
        return nullptr;
    }
    group->autorelease();
    return group;
}

bool FocusGroup::init() {
    if (!Node::init()) {
        return false;
    }
    auto* ring = new Ring(*this);
    ring->init();
    ring_ = ring;
    // ring_ holds its own reference by now, so this gives up the one from new. Releasing before
    // the assignment would destroy the ring.
    ring->release();
    addChild(ring_);

    EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
    auto* keys = KeyboardListener::create();
    // Capturing this is sound because the dispatcher drops a listener together with the node it is
    // bound to.
    keys->onKeyPressed = [this](KeyCode key, Event*) { keyPressed(key); };
    keys->onKeyReleased = [this](KeyCode key, Event* event) { keyReleased(key, event); };
    dispatcher.addKeyboardListener(keys, this);
    auto* pads = GamepadListener::create();
    pads->onButtonPressed = [this](int gamepad, GamepadButton button, Event*) {
        padPressed(gamepad, button);
    };
    pads->onButtonReleased = [this](int gamepad, GamepadButton button, Event* event) {
        padReleased(gamepad, button, event);
    };
    dispatcher.addGamepadListener(pads, this);
    return true;
}

// Items are appended and not taken out again, so the index in focused_ keeps naming the same item.
void FocusGroup::addItem(Item item) {
    items_.push_back(std::move(item));
}

// An unknown node or an unavailable item leaves the focus where it was. The ring is not switched
// on by this.
void FocusGroup::focus(const Node* node) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].node.get() == node && isAvailable(i)) {
            focused_ = i;
            return;
        }
    }
}

// Runs during the ring's draw as well as on moves, so an available test should be cheap and free
// of side effects.
bool FocusGroup::isAvailable(std::size_t index) const {
    const Item& item = items_[index];
    return item.node && item.node->isVisible() && (!item.available || item.available());
}

Rect FocusGroup::itemBounds(std::size_t index) const {
    const Item& item = items_[index];
    if (item.outline.empty()) {
        return worldBounds(item.node.get());
    }
    // Starting from a rectangle of the outline itself keeps unite from covering anything else; the
    // loop joining it a second time changes nothing.
    Rect bounds = worldBounds(item.outline.front().get());
    for (const auto& node : item.outline) {
        bounds = unite(bounds, worldBounds(node.get()));
    }
    return bounds;
}

Rect FocusGroup::focusedBounds() const {
    const std::size_t i = current();
    return i == kNone ? Rect() : itemBounds(i);
}

// Does not store what it finds: with focused_ at 2 of 4 items and 2 and 3 unavailable it answers
// 0, and item 2 has the focus again once it is available, unless a move or activation has stored
// another index meanwhile.
std::size_t FocusGroup::current() const {
    if (items_.empty()) {
        return kNone;
    }
    // An item that became unavailable hands the focus on to the next available one.
    for (std::size_t k = 0; k < items_.size(); ++k) {
        const std::size_t i = (focused_ + k) % items_.size();
        if (isAvailable(i)) {
            return i;
        }
    }
    return kNone;
}

Node* FocusGroup::getFocusedNode() const {
    const std::size_t i = current();
    return i == kNone ? nullptr : items_[i].node.get();
}

bool FocusGroup::step(int direction) {
    const std::size_t from = current();
    if (from == kNone) {
        return false;
    }
    const std::size_t n = items_.size();
    for (std::size_t k = 1; k < n; ++k) {
        // Going back adds n - k instead of subtracting k, which keeps the unsigned sum from
        // dropping below zero. With n = 5 and from = 1, direction -1 tries 0, 4, 3, 2.
        const std::size_t i = (from + (direction > 0 ? k : n - k)) % n;
        if (isAvailable(i)) {
            focused_ = i;
            return true;
        }
    }
    return false;
}

// direction must be a unit vector along one axis: the dot and cross products are used as
// distances, and y == 0 is what marks a horizontal move.
bool FocusGroup::moveSpatially(Vec2 direction) {
    const std::size_t from = current();
    if (from == kNone) {
        return false;
    }
    const Rect origin = itemBounds(from);
    const Vec2 centre(origin.midX(), origin.midY());
    std::size_t best = kNone;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i == from || !isAvailable(i)) {
            continue;
        }
        const Rect r = itemBounds(i);
        const Vec2 d = Vec2(r.midX(), r.midY()) - centre;
        const float along = d.dot(direction);
        // Only items whose centre lies more than one unit ahead qualify, so those level with the
        // origin or behind it are left out.
        if (along <= 1.0f) {
            continue;
        }
        // An item in the origin's row (or column) beats every item outside it.
        const bool horizontal = direction.y == 0.0f;
        // In the beam means the two extents truly overlap. An origin from 100 to 140 and an item
        // from 140 to 180 only touch, so that item is outside.
        const bool inBeam = horizontal ? r.minY() < origin.maxY() && origin.minY() < r.maxY()
                                       : r.minX() < origin.maxX() && origin.minX() < r.maxX();
        const float across = std::abs(d.cross(direction));
        // An item in the row 300 straight ahead scores 300; one outside it, 50 along and 60
        // across, scores 1000170 and loses although it is nearer.
        const float score =
            inBeam ? along + kInBeamAcrossWeight * across : kOutOfBeam + along + kAcrossWeight * across;
        // Strictly less, so of two equal scores the item added first wins.
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    if (best == kNone) {
        return false;
    }
    focused_ = best;
    return true;
}

bool FocusGroup::move(Move move) {
    switch (move) {
        case Move::Next:
            return step(1);
        case Move::Previous:
            return step(-1);
        case Move::Up:
            return upDownInOrder_ ? step(-1) : moveSpatially({0.0f, 1.0f});
        case Move::Down:
            return upDownInOrder_ ? step(1) : moveSpatially({0.0f, -1.0f});
        case Move::Left:
        case Move::Right: {
            const std::size_t i = current();
            const int sign = move == Move::Left ? -1 : 1;
            // An adjustable item takes Left and Right even if its value is at an end, and true is
            // returned whatever adjust did.
            if (i != kNone && items_[i].adjust) {
                items_[i].adjust(sign);
                return true;
            }
            return moveSpatially({static_cast<float>(sign), 0.0f});
        }
    }
    return false;
}

bool FocusGroup::activate() {
    const std::size_t i = current();
    if (i == kNone) {
        return false;
    }
    // Settles the focus on an item that current() reached by skipping others. Done before the
    // callback, so a focus() call made inside it is not overwritten.
    focused_ = i;
    if (items_[i].activate) {
        items_[i].activate();
    }
    return true;
}

bool FocusGroup::isRingShown() const {
    return ringShownEverywhere;
}

void FocusGroup::resetRingShown() {
    ringShownEverywhere = false;
}

void FocusGroup::userMoved() {
    ringShownEverywhere = true;
}

Rect FocusGroup::worldBounds(const Node* node) {
    Rect bounds;
    bool has = false;
    collectBounds(*node, bounds, has);
    // Nothing in the tree has a size: the node's origin serves as a point, so the item can still
    // be framed and measured from.
    if (!has) {
        const Vec2 at = node->convertToWorldSpace({0.0f, 0.0f});
        return {at.x, at.y, 0.0f, 0.0f};
    }
    return bounds;
}

// Cases that break reach userMoved() and show the ring, even when the move found no target; cases
// that return leave it as it is.
void FocusGroup::keyPressed(KeyCode key) {
    switch (key) {
        case KeyCode::LeftShift:
        case KeyCode::RightShift:
            shiftHeld_ = true;
            return;
        case KeyCode::Tab:
            move(shiftHeld_ ? Move::Previous : Move::Next);
            break;
        case KeyCode::Up:
        case KeyCode::Down:
        case KeyCode::Left:
        case KeyCode::Right:
            if (!arrowKeys_) {
                return;
            }
            move(key == KeyCode::Up     ? Move::Up
                 : key == KeyCode::Down ? Move::Down
                 : key == KeyCode::Left ? Move::Left
                                        : Move::Right);
            break;
        default:
            if (!isConfirmKey(key)) {
                return;
            }
            confirmKeyArmed_ = true;
            break;
    }
    userMoved();
}

void FocusGroup::keyReleased(KeyCode key, const Event* event) {
    if (key == KeyCode::LeftShift || key == KeyCode::RightShift) {
        shiftHeld_ = false;
        return;
    }
    if (!isConfirmKey(key) || !confirmKeyArmed_) {
        return;
    }
    // Disarmed for a cancelled release too, so the next activation needs a new press.
    confirmKeyArmed_ = false;
    if (!event->isCancelled()) {
        activate();
    }
}

void FocusGroup::padPressed(int gamepad, GamepadButton button) {
    // Asked before any flag is armed, so a press the screen takes does not lead to activate() or
    // onBack on release.
    if (onGamepadPressed && onGamepadPressed(gamepad, button)) {
        return;
    }
    switch (button) {
        case GamepadButton::DpadUp:
            move(Move::Up);
            break;
        case GamepadButton::DpadDown:
            move(Move::Down);
            break;
        case GamepadButton::DpadLeft:
            move(Move::Left);
            break;
        case GamepadButton::DpadRight:
            move(Move::Right);
            break;
        case GamepadButton::A:
            padConfirmArmed_ = true;
            break;
        case GamepadButton::B:
            padBackArmed_ = true;
            // Returns instead of breaking because going back does not use the focus and should not
            // show the ring.
            return;
        default:
            return;
    }
    userMoved();
}

void FocusGroup::padReleased(int, GamepadButton button, const Event* event) {
    if (button == GamepadButton::A && padConfirmArmed_) {
        padConfirmArmed_ = false;
        if (!event->isCancelled()) {
            activate();
        }
    } else if (button == GamepadButton::B && padBackArmed_) {
        // Cleared before the callback, so no member is written once onBack has run.
        padBackArmed_ = false;
        if (!event->isCancelled() && onBack) {
            onBack();
        }
    }
}

}  // namespace engine
