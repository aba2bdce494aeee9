#pragma once

#include "menus/BubbleSlotBar.h"
#include "menus/BubbleSlotBarDataSource.h"
#include "menus/BubbleViewBar.h"
#include "menus/BubbleViewBarDataSource.h"
#include "menus/BubbleViewDelegate.h"
#include "menus/TitleScene.h"
#include "model/SharedEnums.h"
#include "platform/VungleXDelegate.h"

namespace zeltrix {

class BubbleSlotView;
class TitleSeatControls;

// The title scene with the player selection and the ad rule.
//
// Selection: a bar of three bubbles (human, easy CPU, hard CPU) and four seats in the
// players' colours. A bubble dropped on a seat fills it (replacing what lay there) and a
// fresh one grows in the bar; a seated bubble moves to an empty seat, and one dropped
// away from every seat leaves the game. With two seats filled the start button joins the
// row; it pushes the match options with the four seat types. Every entry tints the seats
// in the seat palette of the moment, which the options screen may have switched.
//
// Ads: on every entry the scene becomes the ad bridge's delegate and, unless
// skipAdsOneTime is set, plays an ad when one is ready. The flag is set when the
// application starts and by setSkipAds(); every entry clears it. So the first entry
// never shows one, nor the return from the options; the return from a match may. While
// an ad covers the screen, music, scheduler, actions and the frame loop stand still.
class TitleSceneMobile : public TitleScene,
                         public VungleXDelegate,
                         public BubbleViewBarDataSource,
                         public BubbleSlotBarDataSource,
                         public BubbleViewDelegate {
public:
    static TitleSceneMobile* create(bool logoAtCentre);
    static void setSkipAds();
    static bool skipsNextAd() { return skipAdsOneTime; }

    void onEnter() override;
    void onExit() override;
    void transitionToPlayerSelection() override;
    void transitionToPlayerSelectionFinished() override {}

    void vungleViewWillDisappear() override;
    void vungleViewWillAppear() override;

    unsigned bubbleViewBarNumberOfBubbles() const override { return 3; }
    BubbleView* bubbleViewBarBubbleViewForIndex(unsigned index) const override;

    unsigned bubbleSlotBarNumSlots() override { return 4; }
    engine::Color3B bubbleSlotBarColorForSlot(unsigned index) override;
    bool bubbleSlotBarShowStartButton() override;
    void bubbleSlotBarStartButtonTouched() override;

    void bubbleViewDragStarted(BubbleView* bubble, engine::Vec2 worldPoint) override;
    bool bubbleViewDragFinished(BubbleView* bubble, engine::Vec2 worldPoint) override;

    static CurveGamePlayerType bubbleSlotViewToPlayerType(const BubbleSlotView* slotView);

    // A seat filled or emptied without a drag, with the same bubbles, sounds and start-button
    // rules: the bar's bubble of that type moves into the seat (a fresh one grows in its
    // place), or the seated bubble fades out. Nothing happens before the selection appears
    // or when the seat already holds that type.
    void setSeatType(unsigned slot, CurveGamePlayerType type);
    CurveGamePlayerType getSeatType(unsigned slot) const;

    BubbleViewBar* getBubbleViewBar() const { return viewBar_.get(); }
    BubbleSlotBar* getBubbleSlotBar() const { return slotBar_.get(); }
    // The keyboard and pad side of the selection; nullptr until the selection appears.
    TitleSeatControls* getSeatControls() const { return seatControls_.get(); }

protected:
    TitleSceneMobile() = default;

private:
    void tintSeats();
    // Removes a seated bubble dragged away from every seat.
    void dropBubbleOutOfSlot(BubbleView* bubble, BubbleSlotView* source);
    // Moves a bubble of the bar into a seat, replacing what lay there, and refills the bar.
    void seatBubbleFromBar(BubbleView* bubble, BubbleSlotView* slot);

    static bool skipAdsOneTime;

    bool firstEntry_ = true;
    engine::RefPtr<BubbleViewBar> viewBar_;
    engine::RefPtr<BubbleSlotBar> slotBar_;
    engine::RefPtr<TitleSeatControls> seatControls_;
};

}  // namespace zeltrix
