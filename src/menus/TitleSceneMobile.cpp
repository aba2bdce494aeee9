/*
 * Runs the player selection and the ad rule on top of the title. The first entry schedules
 * transitionToPlayerSelection(), which builds the seat bar, the bubble bar and the keyboard and
 * pad controls; until then slotBar_ is null and the seat methods check for that. Drags arrive
 * through the bubble delegate methods, keys and pads through setSeatType(), and both end in the
 * same two helpers, seatBubbleFromBar() and dropBubbleOutOfSlot(). The start button reads the
 * seats back as four player types for the options scene.
 */
#include "menus/TitleSceneMobile.h"

#include "menus/BubbleSlotView.h"
#include "menus/BubbleView.h"
#include "menus/GameOptionsScene.h"
#include "menus/TitleSeatControls.h"
#include "model/Constants.h"
#include "platform/VungleX.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"

namespace zeltrix {

// Static, so the flag is shared by all title scenes and outlives each of them.
bool TitleSceneMobile::skipAdsOneTime = true;

TitleSceneMobile* TitleSceneMobile::create(bool logoAtCentre) {
    auto* scene = new TitleSceneMobile;
    if (!scene->init(logoAtCentre)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void TitleSceneMobile::setSkipAds() {
    skipAdsOneTime = true;
}

void TitleSceneMobile::onEnter() {
    TitleScene::onEnter();
    tintSeats();
    // Scheduled once per scene: a second run would build another pair of bars on top of the first.
    // On this entry tintSeats() above found no seats yet.
    if (firstEntry_) {
        scheduleOnce([this](float dt) { startTransitionToPlayerSelection(dt); }, 0.7f,
                     "startTransitionToPlayerSelection");
    }
    VungleX* vungle = VungleX::sharedVungleX();
    // The delegate is set before an ad can start, so that its appear and disappear calls reach
    // this scene.
    vungle->setDelegate(this);
    if (!skipAdsOneTime && vungle->adIsAvailable()) {
        vungle->playModalAd();
    }
    firstEntry_ = false;
    // Cleared after the check, so one setSkipAds() covers exactly one entry.
    skipAdsOneTime = false;
}

void TitleSceneMobile::tintSeats() {
    if (!slotBar_) {
        return;
    }
    const auto& seats = slotBar_->getSlotViews();
    for (unsigned i = 0; i < seats.size(); ++i) {
        if (seats[i] != nullptr) {
            seats[i]->setSeatColor(bubbleSlotBarColorForSlot(i));
        }
    }
}

void TitleSceneMobile::onExit() {
    TitleScene::onExit();
    VungleX* vungle = VungleX::sharedVungleX();
    // A delegate that someone else has set in the meantime stays in place.
    if (vungle->getDelegate() == this) {
        vungle->setDelegate(nullptr);
    }
}

void TitleSceneMobile::transitionToPlayerSelection() {
    TitleScene::transitionToPlayerSelection();
    const float h = Constants::screenSize().height;
    slotBar_ = BubbleSlotBar::create(this);
    viewBar_ = BubbleViewBar::create(this);
    if (!slotBar_ || !viewBar_) {
        return;
    }
    slotBar_->setPosition(0.0f, 0.45f * h);
    addChild(slotBar_, -10);
    viewBar_->setPosition(0.0f, 0.2f * h);
    addChild(viewBar_, -10);
    slotBar_->updateView(true);
    viewBar_->fillEmptySlots(true);
    // Made last, because its focus items take the seats and the start button from slotBar_.
    seatControls_ = TitleSeatControls::create(*this);
    if (seatControls_) {
        addChild(seatControls_, 20);
    }
}

void TitleSceneMobile::vungleViewWillAppear() {
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    engine::Director* director = engine::Director::getInstance();
    director->pause();
    director->stopAnimation();
}

void TitleSceneMobile::vungleViewWillDisappear() {
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    engine::Director* director = engine::Director::getInstance();
    // The frame loop starts again before the director resumes, mirroring vungleViewWillAppear(),
    // which pauses the director first and then stops the loop.
    director->startAnimation();
    director->resume();
}

BubbleView* TitleSceneMobile::bubbleViewBarBubbleViewForIndex(unsigned index) const {
    // The bubble reports its drags to this scene, which changes in reaction.
    return BubbleView::create(index, const_cast<TitleSceneMobile*>(this));
}

engine::Color3B TitleSceneMobile::bubbleSlotBarColorForSlot(unsigned index) {
    return Constants::colorForPlayer(static_cast<PlayerNumber>(index));
}

// While BubbleSlotBar::create() is still running slotBar_ is not assigned, so a question from
// there gets false. One filled seat is not enough; two are.
bool TitleSceneMobile::bubbleSlotBarShowStartButton() {
    return slotBar_ && slotBar_->getNumberOfFilledSlots() > 1;
}

CurveGamePlayerType TitleSceneMobile::bubbleSlotViewToPlayerType(const BubbleSlotView* slotView) {
    if (slotView == nullptr || slotView->isEmpty()) {
        return PLAYER_TYPE_NONE;
    }
    // The cast relies on bubble types and player types sharing the same numbers.
    return static_cast<CurveGamePlayerType>(slotView->getContent()->getType());
}

void TitleSceneMobile::bubbleSlotBarStartButtonTouched() {
    engine::AudioEngine::getInstance()->playEffect("round_pop_click1.wav");
    CurveGamePlayerType types[4];
    for (unsigned i = 0; i < 4; ++i) {
        types[i] = bubbleSlotViewToPlayerType(slotBar_->getSlotView(i));
    }
    if (GameOptionsScene* options = GameOptionsScene::create(types[0], types[1], types[2], types[3])) {
        engine::Director::getInstance()->pushScene(options, 0.3f);
    }
}

void TitleSceneMobile::bubbleViewDragStarted(BubbleView* bubble, engine::Vec2) {
    // Hints are for bubbles coming from the bar. A bubble whose parent is a seat is being moved,
    // and gets none.
    if (dynamic_cast<BubbleSlotView*>(bubble->getParent()) == nullptr) {
        slotBar_->showHintInEmptySlotsForBubbleView(bubble);
    }
    engine::AudioEngine::getInstance()->playEffect("button-sound.wav");
}

// Returns whether the drop was accepted. A bar bubble far from all seats is refused; a seated one
// there leaves the game. A seated bubble may move to an empty seat but not to a filled one, and
// its own seat counts as filled, by itself. A bar bubble takes any seat it lands near.
bool TitleSceneMobile::bubbleViewDragFinished(BubbleView* bubble, engine::Vec2 worldPoint) {
    engine::RefPtr<BubbleView> keep(bubble);
    slotBar_->hideHints();
    engine::AudioEngine::getInstance()->playEffect("button-sound.wav");

    auto* source = dynamic_cast<BubbleSlotView*>(bubble->getParent());
    const int target = slotBar_->indexOfSlotNearPosition(worldPoint);
    if (target < 0) {
        if (source == nullptr) {
            return false;
        }
        dropBubbleOutOfSlot(bubble, source);
        return true;
    }
    BubbleSlotView* targetSlot = slotBar_->getSlotView(static_cast<unsigned>(target));
    if (source != nullptr) {
        if (!targetSlot->isEmpty()) {
            return false;
        }
        // The old seat lets go first, as a node can have one parent at a time; `keep` holds the
        // bubble in between. The number of filled seats stays the same, so the bar needs no
        // updateView() for the start button.
        source->setContent(nullptr);
        targetSlot->setContent(bubble);
        return true;
    }
    seatBubbleFromBar(bubble, targetSlot);
    return true;
}

// The bubble must leave the bar before fillEmptySlots(), which then finds the gap to fill.
// updateView() comes last so that it sees the newly filled seat.
void TitleSceneMobile::seatBubbleFromBar(BubbleView* bubble, BubbleSlotView* slot) {
    engine::RefPtr<BubbleView> keep(bubble);
    bubble->removeFromParent(false);
    viewBar_->detach(bubble);
    viewBar_->fillEmptySlots(true);
    slot->setContent(bubble);
    slotBar_->updateView(true);
}

CurveGamePlayerType TitleSceneMobile::getSeatType(unsigned slot) const {
    return slotBar_ ? bubbleSlotViewToPlayerType(slotBar_->getSlotView(slot)) : PLAYER_TYPE_NONE;
}

void TitleSceneMobile::setSeatType(unsigned slot, CurveGamePlayerType type) {
    BubbleSlotView* seat = slotBar_ ? slotBar_->getSlotView(slot) : nullptr;
    if (seat == nullptr || getSeatType(slot) == type) {
        return;
    }
    engine::AudioEngine::getInstance()->playEffect("button-sound.wav");
    if (type == PLAYER_TYPE_NONE) {
        // The content cannot be null here: the seat's type differs from PLAYER_TYPE_NONE, so the
        // seat is filled.
        dropBubbleOutOfSlot(seat->getContent(), seat);
        return;
    }
    const auto& offered = viewBar_->getBubbles();
    // The type doubles as the place in the bar, which holds as long as the bar's bubbles stand in
    // the order of their type numbers.
    const auto place = static_cast<std::size_t>(type);
    if (place < offered.size() && offered[place] != nullptr) {
        seatBubbleFromBar(offered[place], seat);
    }
}

void TitleSceneMobile::dropBubbleOutOfSlot(BubbleView* bubble, BubbleSlotView* source) {
    // The slot holds the last reference but one; the scene takes it over below.
    engine::RefPtr<BubbleView> keep(bubble);
    // Read while the bubble still lies in the seat, whose coordinates its position uses. Converted
    // to the scene's space below, it keeps the bubble at the same spot on screen.
    const engine::Vec2 world = source->convertToWorldSpace(bubble->getPosition());
    // Emptying the slot takes the bubble out of it; only then can the scene adopt it.
    source->setContent(nullptr);
    bubble->setPosition(convertToNodeSpace(world));
    addChild(bubble, 10);
    slotBar_->updateView(true);
    // A bubble on its way out cannot be dragged into a seat again.
    bubble->setTouchEnabled(false);
    // Fading and growing run together for 0.2 s, then the bubble removes itself. `keep` is gone by
    // then; the scene, as parent, holds the bubble until that step.
    bubble->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeOut::create(0.2f), engine::ScaleTo::create(0.2f, 1.4f)),
        engine::CallFunc::create([bubble] { bubble->removeSelfFromParent(); })));
}

}  // namespace zeltrix
