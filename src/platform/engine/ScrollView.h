#pragma once

#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

namespace engine {

class MouseListener;
class TouchListener;
class Touch;

// A window of viewSize onto a larger container node that the user drags.
//
// The container sits at the content offset in the view's space; the offset is always
// clamped so the content covers the view along each scrolling axis (a content smaller
// than the view stays where it was put, within the view). The view claims a touch that
// begins inside it while visible and running and moves the content with the finger; it
// does not coast after release. The mouse wheel turned over the view (visible and running)
// scrolls it by kWheelStep a notch: up shows more of the top, or of the left side of a
// horizontal view. Drawing of the container is clipped to the view. The
// scroll view's own content size is the view size; setContentSize sizes the container.
// The anchor point is the lower left corner.
class ScrollView : public Node {
public:
    enum class Direction { Horizontal, Vertical, Both };
    // Design units a wheel notch scrolls.
    static constexpr float kWheelStep = 24.0f;

    // A new empty container when container is nullptr.
    static ScrollView* create(Size viewSize, Node* container = nullptr);

    void setViewSize(Size size);
    Size getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_.get(); }
    void setContainer(Node* container);
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    // Sets the container's content size and clamps the offset again.
    void setContentSize(Size size) override;
    Size getContainerSize() const;

    // The animated flag is accepted for callers that pass one; moves are immediate.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    // The range of offsets along each axis.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // Moves the content by distance towards its end (down, or right when the view scrolls
    // only sideways), clamped; a negative distance moves it back towards its start.
    void scrollTowardsEnd(float distance);

    bool isDragging() const { return dragging_ != nullptr; }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const Transform& parentTransform) override;

protected:
    ScrollView() = default;

private:
    bool init(Size viewSize, Node* container);
    Vec2 clamped(Vec2 offset) const;
    // Visible along with every ancestor.
    bool isShown() const;
    void listenForTouches();
    void listenForWheel();
    bool scrollsX() const { return direction_ != Direction::Vertical; }
    bool scrollsY() const { return direction_ != Direction::Horizontal; }

    Size viewSize_;
    RefPtr<Node> container_;
    RefPtr<TouchListener> listener_;
    RefPtr<MouseListener> wheel_;
    Touch* dragging_ = nullptr;  // not retained: only compared with the listener's touch
    Direction direction_ = Direction::Vertical;
};

}  // namespace engine
