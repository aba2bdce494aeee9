#pragma once

#include "platform/engine/Vec2.h"

namespace zeltrix {

class BubbleView;

// Told by a bubble when a finger takes it and lets it go. Points are in world space.
class BubbleViewDelegate {
public:
    virtual ~BubbleViewDelegate() = default;
    virtual void bubbleViewDragStarted(BubbleView* bubble, engine::Vec2 worldPoint) = 0;
    // True accepts the drop; false sends the bubble back to where the drag began.
    virtual bool bubbleViewDragFinished(BubbleView* bubble, engine::Vec2 worldPoint) = 0;
};

}  // namespace zeltrix
