#pragma once

#include <vector>

#include "platform/engine/Node.h"

namespace zeltrix {

class BubbleView;
class BubbleViewBarDataSource;

// A dark strip offering one bubble per place, refilled on request.
//
// The bubbles are children of the bar's parent (so they can be dragged anywhere in it);
// the bar only remembers which bubble stands on which place, without owning them. The
// data source is not owned. The bar must be in its parent before fillEmptySlots.
class BubbleViewBar : public engine::Node {
public:
    static BubbleViewBar* create(BubbleViewBarDataSource* dataSource);

    // Creates bubbles for the empty places (z-order 10 in the parent); animated, they grow
    // from 0.7 to the full scale in 0.2 s.
    void fillEmptySlots(bool animated);
    // Centre of place index in a row of count, in the bar's space.
    engine::Vec2 positionForBubble(unsigned index, unsigned count) const;
    // Empties every place holding this bubble; the bubble itself is not touched.
    void detach(BubbleView* bubble);

    const std::vector<BubbleView*>& getBubbles() const { return bubbles_; }

protected:
    BubbleViewBar() = default;

private:
    bool init(BubbleViewBarDataSource* dataSource);

    BubbleViewBarDataSource* dataSource_ = nullptr;
    std::vector<BubbleView*> bubbles_;  // not retained: they live in the parent
};

}  // namespace zeltrix
