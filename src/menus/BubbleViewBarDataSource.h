#pragma once

namespace zeltrix {

class BubbleView;

// What a BubbleViewBar offers.
class BubbleViewBarDataSource {
public:
    virtual ~BubbleViewBarDataSource() = default;
    virtual unsigned bubbleViewBarNumberOfBubbles() const = 0;
    // A new, autoreleased bubble for the place.
    virtual BubbleView* bubbleViewBarBubbleViewForIndex(unsigned index) const = 0;
};

}  // namespace zeltrix
