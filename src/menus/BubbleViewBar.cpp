/*
 * Keeps a row of places stocked with bubbles from the data source. bubbles_ is the record of which
 * place is taken: fillEmptySlots asks for a bubble only where it holds nullptr, and detach writes
 * that nullptr when a bubble leaves, so the next fill replaces it.
 */
#include "menus/BubbleViewBar.h"

#include <algorithm>

#include "menus/BubbleRowLayout.h"
#include "menus/BubbleView.h"
#include "menus/BubbleViewBarDataSource.h"
#include "model/Constants.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Layer.h"

namespace zeltrix {

namespace {
constexpr float kBubbleSize = 64.0f;
constexpr float kBubbleGap = 20.0f;
}  // namespace

BubbleViewBar* BubbleViewBar::create(BubbleViewBarDataSource* dataSource) {
    auto* bar = new BubbleViewBar;
    if (!bar->init(dataSource)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool BubbleViewBar::init(BubbleViewBarDataSource* dataSource) {
    if (!Node::init()) {
        return false;
    }
    dataSource_ = dataSource;
    const engine::Size size(Constants::screenSize().width, 75.0f * Constants::aspectRatioScale());
    setContentSize(size);
    engine::LayerColor* background =
        engine::LayerColor::create(engine::Color4B(43, 43, 43, 255), size.width, size.height);
    background->setAnchorPoint({0.0f, 0.0f});
    addChild(background);
    return true;
}

void BubbleViewBar::fillEmptySlots(bool animated) {
    const unsigned count = dataSource_->bubbleViewBarNumberOfBubbles();
    // Places that remain keep their bubbles and added places start empty. A smaller count only
    // forgets the pointers at the end; those bubbles stay in the parent.
    bubbles_.resize(count, nullptr);
    for (unsigned i = 0; i < count; ++i) {
        if (bubbles_[i] != nullptr) {
            continue;
        }
        BubbleView* bubble = dataSource_->bubbleViewBarBubbleViewForIndex(i);
        // The place stays empty and is asked for again on the next fill.
        if (bubble == nullptr) {
            continue;
        }
        bubbles_[i] = bubble;
        // The world point is used as a position in the parent, which fits as long as the parent's
        // space coincides with world space.
        bubble->setPosition(convertToWorldSpace(positionForBubble(i, count)));
        getParent()->addChild(bubble, 10);
        const float s = Constants::aspectRatioScale();
        if (animated) {
            // With s = 2 the bubble starts at 1.4 and grows to 2.
            bubble->setScale(0.7f * s);
            bubble->runAction(
                engine::Spawn::create(engine::FadeIn::create(0.2f), engine::ScaleTo::create(0.2f, s)));
        } else {
            bubble->setScale(s);
        }
    }
}

engine::Vec2 BubbleViewBar::positionForBubble(unsigned index, unsigned count) const {
    return bubbleRowPosition(kBubbleSize, kBubbleGap, index, count, getContentSize());
}

void BubbleViewBar::detach(BubbleView* bubble) {
    // The cast is needed because std::replace deduces one type from both values, and a bare
    // nullptr has another. Passing a null bubble changes nothing.
    std::replace(bubbles_.begin(), bubbles_.end(), bubble, static_cast<BubbleView*>(nullptr));
}

}  // namespace zeltrix
