#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Touch.h"

namespace engine {

class TouchListener;

enum class ControlEvent : unsigned {
    TouchDown = 1u << 0,
    TouchUpInside = 1u << 1,
    TouchUpOutside = 1u << 2,
};

constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) {
    return static_cast<ControlEvent>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasEvent(ControlEvent set, ControlEvent e) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(e)) != 0;
}

enum class ControlState { Normal, Highlighted, Disabled };

// A button on a nine-slice background.
//
// While enabled and visible (with all its ancestors) and running, it claims a touch that
// begins inside its bounding box: it is highlighted (the highlighted background shows,
// when one is set, and with zoom on touch-down, the default, it is scaled to 1.1 times
// its scale) and reports TouchDown. The highlight follows the touch in and out of the
// box. On release it returns to its scale and reports TouchUpInside or TouchUpOutside.
// A cancelled touch (the window lost the focus) reports TouchUpOutside: the press never
// activates, yet whoever holds something down while it lasts learns that it ended.
// A button disabled during a press drops the press without reporting its release.
//
// Disabled buttons take no touches and are drawn as they are (with the disabled-state
// background when one is set); the game dims buttons itself where it wants to.
//
// The content size is the preferred size (the normal background's size at first); the
// anchor point is the centre. setColor tints every background; opacity cascades to them.
// Targets are not retained: remove them before they go. Callbacks may remove the button
// or other targets.
class ControlButton : public Node {
public:
    using Handler = std::function<void(Ref* sender, ControlEvent event)>;

    // nullptr without a background.
    static ControlButton* create(Scale9Sprite* background);

    void addTarget(Ref* target, Handler handler, ControlEvent events);
    template <class T>
    void addTarget(T* target, void (T::*method)(Ref*, ControlEvent), ControlEvent events) {
        addTarget(
            static_cast<Ref*>(target), [target, method](Ref* s, ControlEvent e) { (target->*method)(s, e); },
            events);
    }
    template <class T>
    void addTarget(T* target, void (T::*method)(Ref*), ControlEvent events) {
        addTarget(
            static_cast<Ref*>(target), [target, method](Ref* s, ControlEvent) { (target->*method)(s); },
            events);
    }
    // Drops the target's handlers for these events.
    void removeTarget(Ref* target, ControlEvent events);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }
    // True between a claimed touch-down and its release.
    bool isPushed() const { return touch_ != nullptr; }

    void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
    bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }

    void setPreferredSize(Size size);
    Size getPreferredSize() const { return getContentSize(); }
    void setContentSize(Size size) override;

    // The Normal background cannot be removed (nullptr is ignored for it).
    void setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state);
    Scale9Sprite* getBackgroundSpriteForState(ControlState state) const;
    Scale9Sprite* getBackgroundSprite() const { return backgrounds_[0].get(); }

    void setColor(Color3B color) override;

    void onEnter() override;
    void onExit() override;

    // Also used by the touch listener; public for tests that drive a button directly.
    bool isTouchInside(Vec2 worldPoint) const;

protected:
    ControlButton() = default;

private:
    struct Target {
        Ref* target;
        Handler handler;
        ControlEvent events;
        bool removed = false;
    };

    bool init(Scale9Sprite* background);
    bool canTakeTouches() const;
    void setHighlighted(bool highlighted);
    void updateBackgrounds();
    void send(ControlEvent event);
    void endPress();

    std::vector<std::shared_ptr<Target>> targets_;
    RefPtr<Scale9Sprite> backgrounds_[3];
    RefPtr<TouchListener> listener_;
    RefPtr<Touch> touch_;  // the claimed touch
    bool enabled_ = true;
    bool highlighted_ = false;
    bool zoomOnTouchDown_ = true;
    float scaleBeforeZoomX_ = 1.0f;
    float scaleBeforeZoomY_ = 1.0f;
};

}  // namespace engine
