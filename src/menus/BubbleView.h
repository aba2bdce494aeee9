#pragma once

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Layer.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Touch.h"

namespace zeltrix {

class BubbleViewDelegate;

// A round token of one player kind that a finger (or the mouse) drags around.
//
// It claims a touch that begins on its content rectangle, follows it, and on release asks
// its delegate whether the drop is accepted; a refused drop, or a cancelled touch, glides
// it back to where the drag began. Its picture is the type's 64 x 64 cell of
// "bubble-spritesheet.png", centred in the bubble; colour and opacity are the picture's.
// The delegate is not owned.
class BubbleView : public engine::Layer {
public:
    using Type = unsigned;
    static constexpr Type BUBBLE_TYPE_HUMAN = 0;
    static constexpr Type BUBBLE_TYPE_EASY_CPU = 1;
    static constexpr Type BUBBLE_TYPE_HARD_CPU = 2;

    // nullptr when the picture cannot be loaded.
    static BubbleView* create(Type type, BubbleViewDelegate* delegate);

    Type getType() const { return type_; }
    engine::Sprite* getPicture() const { return picture_.get(); }
    void setDelegate(BubbleViewDelegate* delegate) { delegate_ = delegate; }
    BubbleViewDelegate* getDelegate() const { return delegate_; }
    bool isDragged() const { return activeTouch_ != nullptr; }
    engine::Vec2 getOriginalPosition() const { return originalPosition_; }

    void setColor(engine::Color3B color) override;
    void setOpacity(std::uint8_t opacity) override;

    // A bubble that does not take touches ignores new ones (one being dragged goes on).
    void setTouchEnabled(bool enabled);

    void snapBackToOriginalPosition();
    // Removes the bubble from its parent with cleanup; meant as the last step of an action.
    void removeSelfFromParent();

protected:
    BubbleView() = default;

private:
    bool init(Type type, BubbleViewDelegate* delegate);
    engine::Vec2 worldPosition() const;
    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    void touchCancelled(engine::Touch* touch);

    Type type_ = BUBBLE_TYPE_HUMAN;
    engine::RefPtr<engine::Sprite> picture_;
    engine::RefPtr<engine::TouchListener> listener_;
    engine::RefPtr<engine::Touch> activeTouch_;
    engine::Vec2 touchOffset_;
    engine::Vec2 originalPosition_;
    BubbleViewDelegate* delegate_ = nullptr;
};

}  // namespace zeltrix
