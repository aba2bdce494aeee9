#pragma once

#include <string>
#include <vector>

#include "menus/BubbleView.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

namespace zeltrix {

class BubbleSlotBarDataSource;
class BubbleSlotView;

// The row of player seats, and the start button that joins the row as one more place
// when the data source wants it.
//
// Slot views are made on the first updateView and added to the bar's parent (the bar only
// points at them); the first two fly in from the left, the others from the right. The
// start button is the bar's own child. Everything the bar shows is asked from the data
// source, which is not owned. The bar must be in its parent before updateView.
class BubbleSlotBar : public engine::Node {
public:
    // Within this distance (world units) of a slot's centre a point is "near" it.
    static constexpr float kSnapDistance = 40.0f;

    static BubbleSlotBar* create(BubbleSlotBarDataSource* dataSource);

    // Brings slots and start button in line with the data source; animated, they glide
    // in 0.2 s and a change of the button's visibility plays "start-button-appears.wav".
    void updateView(bool animated);
    // Centre of place index in a row of count, in the bar's space.
    engine::Vec2 positionForSlot(unsigned index, unsigned count) const;
    // The first slot whose centre lies nearer than kSnapDistance to the world point, or -1.
    int indexOfSlotNearPosition(engine::Vec2 worldPoint) const;
    bool canBubbleBePlacedInSlotNearPosition(engine::Vec2 worldPoint) const;

    bool isSlotEmpty(unsigned index) const;
    BubbleSlotView* getSlotView(unsigned index) const;
    unsigned getNumberOfFilledSlots() const;
    const std::vector<BubbleSlotView*>& getSlotViews() const { return slots_; }
    // Empties every slot holding this bubble.
    void removeBubbleView(BubbleView* bubble);

    static std::string bubbleViewTypeToHint(BubbleView::Type type);
    void showHintInEmptySlotsForBubbleView(BubbleView* bubble);
    void hideHints();

    engine::ControlButton* getStartButton() const { return startButton_.get(); }
    bool isStartButtonShown() const { return startButtonShown_; }

protected:
    BubbleSlotBar() = default;

private:
    bool init(BubbleSlotBarDataSource* dataSource);
    void startButtonDown(engine::Ref* sender);
    void startButtonUp(engine::Ref* sender);

    BubbleSlotBarDataSource* dataSource_ = nullptr;
    std::vector<BubbleSlotView*> slots_;  // not retained: they live in the parent
    engine::RefPtr<engine::ControlButton> startButton_;
    bool startButtonShown_ = false;
};

}  // namespace zeltrix
