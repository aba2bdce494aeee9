#pragma once

#include "platform/engine/Color.h"

namespace zeltrix {

// What a BubbleSlotBar shows, and where its start button reports.
class BubbleSlotBarDataSource {
public:
    virtual ~BubbleSlotBarDataSource() = default;
    virtual unsigned bubbleSlotBarNumSlots() = 0;
    virtual engine::Color3B bubbleSlotBarColorForSlot(unsigned index) = 0;
    virtual bool bubbleSlotBarShowStartButton() = 0;
    // The start button was released inside.
    virtual void bubbleSlotBarStartButtonTouched() = 0;
};

}  // namespace zeltrix
