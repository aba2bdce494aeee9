/*
 * Lays out a row of player slots with an optional start button behind them, and answers which slot
 * a dragged bubble is near. The data source decides the slot count, the colours and whether the
 * button shows; updateView pulls these and moves the views to match, so it must be called after
 * they change. The slot views are children of the bar's parent, not of the bar, so their positions
 * are worked out in world space. A slot that has no view yet is held as nullptr, which the queries
 * allow for.
 */
#include "menus/BubbleSlotBar.h"

#include "menus/BubbleRowLayout.h"
#include "menus/BubbleSlotBarDataSource.h"
#include "menus/BubbleSlotView.h"
#include "model/Constants.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/AudioEngine.h"
#include "widgets/Widgets.h"

namespace zeltrix {

namespace {
constexpr float kSlotSize = 66.0f;
constexpr float kSlotGap = 19.0f;
constexpr float kSlotEntryOffset = 35.0f;
}  // namespace

BubbleSlotBar* BubbleSlotBar::create(BubbleSlotBarDataSource* dataSource) {
    auto* bar = new BubbleSlotBar;
    if (!bar->init(dataSource)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool BubbleSlotBar::init(BubbleSlotBarDataSource* dataSource) {
    if (!Node::init()) {
        return false;
    }
    // Kept as a plain pointer and used without a null check, so it must be valid whenever
    // updateView runs or the button is released.
    dataSource_ = dataSource;
    setContentSize({Constants::screenSize().width, 70.0f * Constants::aspectRatioScale()});
    startButton_ = guiButtonWithSprite("start-button.png");
    if (!startButton_) {
        return false;
    }
    // Starts disabled and transparent; updateView reveals it when the data source asks for it.
    startButton_->setEnabled(false);
    startButton_->setOpacity(0);
    startButton_->setZoomOnTouchDown(false);
    startButton_->addTarget(this, &BubbleSlotBar::startButtonUp, engine::ControlEvent::TouchUpInside);
    startButton_->addTarget(this, &BubbleSlotBar::startButtonDown, engine::ControlEvent::TouchDown);
    addChild(startButton_, 10);
    return true;
}

void BubbleSlotBar::startButtonDown(engine::Ref*) {
    const double scale = 1.1 * static_cast<double>(Constants::aspectRatioScale());
    startButton_->runAction(engine::ScaleTo::create(0.1f, static_cast<float>(scale)));
}

void BubbleSlotBar::startButtonUp(engine::Ref*) {
    dataSource_->bubbleSlotBarStartButtonTouched();
}

// Needs the bar to have a parent already, because new slots are added there. Existing slots are
// reused and moved.
void BubbleSlotBar::updateView(bool animated) {
    const unsigned count = dataSource_->bubbleSlotBarNumSlots();
    const bool show = dataSource_->bubbleSlotBarShowStartButton();
    slots_.resize(count, nullptr);
    // The start button takes a place of its own, so showing it shifts the slots left. In a bar 480
    // wide at scale 1, slot 0 of four is centred at 112.5 without the button and at 70 with it.
    const unsigned places = show ? count + 1 : count;
    const float s = Constants::aspectRatioScale();

    for (unsigned i = 0; i < count; ++i) {
        // The row is computed in the bar's space, but the slot sits in the parent, so the point is
        // converted. The result fits as long as the parent's space coincides with world space.
        const engine::Vec2 target = convertToWorldSpace(positionForSlot(i, places));
        if (slots_[i] == nullptr) {
            BubbleSlotView* slot = BubbleSlotView::create(dataSource_->bubbleSlotBarColorForSlot(i));
            if (slot == nullptr) {
                // The entry stays nullptr, so the next update tries to create this slot again.
                continue;
            }
            slot->setScale(s);
            // The first two slots come in from beyond the left edge and the rest from beyond the
            // right: x is -35, or 515 on a screen 480 wide.
            const float x = i < 2 ? -kSlotEntryOffset : Constants::screenSize().width + kSlotEntryOffset;
            slot->setPosition(x, target.y);
            getParent()->addChild(slot);
            slot->setUp();
            slots_[i] = slot;
        }
        if (animated) {
            // Stops a move still under way, so that two moves do not pull the slot to different
            // targets.
            slots_[i]->stopAllActions();
            slots_[i]->runAction(engine::EaseInOut::create(engine::MoveTo::create(0.2f, target), 2.0f));
        } else {
            slots_[i]->setPosition(target);
        }
    }

    // Takes effect at once, even while the fade is running, so a button that is fading out is
    // already disabled.
    startButton_->setEnabled(show);
    if (show) {
        startButton_->setPosition(positionForSlot(count, places));
        startButton_->setScale(s);
    }
    const std::uint8_t opacity = show ? 255 : 0;
    if (animated) {
        startButton_->runAction(engine::FadeTo::create(0.2f, opacity));
        // The sound marks a change in either direction, and repeated updates with the same state
        // are silent. startButtonShown_ must therefore be updated after this test.
        if (show != startButtonShown_) {
            engine::AudioEngine::getInstance()->playEffect("start-button-appears.wav");
        }
    } else {
        startButton_->setOpacity(opacity);
    }
    startButtonShown_ = show;
}

engine::Vec2 BubbleSlotBar::positionForSlot(unsigned index, unsigned count) const {
    return bubbleRowPosition(kSlotSize, kSlotGap, index, count, getContentSize());
}

// Returns the first slot in index order whose centre is closer than kSnapDistance, not necessarily
// the nearest one; a distance exactly equal does not count. It measures the slot's current
// position, which may be partway through a move. The result is -1 when none is close enough.
int BubbleSlotBar::indexOfSlotNearPosition(engine::Vec2 worldPoint) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const BubbleSlotView* slot = slots_[i];
        if (slot == nullptr) {
            continue;
        }
        const engine::Vec2 centre = slot->getParent()
                                        ? slot->getParent()->convertToWorldSpace(slot->getPosition())
                                        : slot->getPosition();
        if (centre.distance(worldPoint) < kSnapDistance) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool BubbleSlotBar::canBubbleBePlacedInSlotNearPosition(engine::Vec2 worldPoint) const {
    const int index = indexOfSlotNearPosition(worldPoint);
    // The sign test must come first: -1 cast to unsigned would be a huge index, and isSlotEmpty
    // calls an index out of range empty.
    return index >= 0 && isSlotEmpty(static_cast<unsigned>(index));
}

// An index past the end, or a slot without a view, also counts as empty, so true does not promise
// that a view exists.
bool BubbleSlotBar::isSlotEmpty(unsigned index) const {
    return index >= slots_.size() || slots_[index] == nullptr || slots_[index]->isEmpty();
}

BubbleSlotView* BubbleSlotBar::getSlotView(unsigned index) const {
    return index < slots_.size() ? slots_[index] : nullptr;
}

unsigned BubbleSlotBar::getNumberOfFilledSlots() const {
    unsigned filled = 0;
    for (const BubbleSlotView* slot : slots_) {
        if (slot != nullptr && !slot->isEmpty()) {
            ++filled;
        }
    }
    return filled;
}

// Matches by pointer and clears each slot holding the bubble; if no slot holds it, nothing
// changes.
void BubbleSlotBar::removeBubbleView(BubbleView* bubble) {
    for (BubbleSlotView* slot : slots_) {
        if (slot != nullptr && slot->getContent() == bubble) {
            slot->setContent(nullptr);
        }
    }
}

std::string BubbleSlotBar::bubbleViewTypeToHint(BubbleView::Type type) {
    switch (type) {
        case BubbleView::BUBBLE_TYPE_HUMAN:
            return "add human player";
        case BubbleView::BUBBLE_TYPE_HARD_CPU:
            return "add hard cpu player";
        // Any type other than human or hard gets the easy hint.
        default:
            return "add easy cpu player";
    }
}

// Filled slots are skipped, whereas hideHints goes through filled ones too, so a slot filled while
// its hint was showing is also told to hide it.
void BubbleSlotBar::showHintInEmptySlotsForBubbleView(BubbleView* bubble) {
    const std::string hint = bubbleViewTypeToHint(bubble->getType());
    for (BubbleSlotView* slot : slots_) {
        if (slot != nullptr && slot->isEmpty()) {
            slot->showHint(hint);
        }
    }
}

void BubbleSlotBar::hideHints() {
    for (BubbleSlotView* slot : slots_) {
        if (slot != nullptr) {
            slot->hideHint();
        }
    }
}

}  // namespace zeltrix
