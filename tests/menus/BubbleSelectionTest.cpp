/*
 * Drives the title screen's bubble selection by touch and checks the seats, the bar of three
 * bubbles, the start button, the hints and the sounds. The fixture brings up a settled title
 * scene, and its helpers turn seat and bar numbers into world positions for the drags. Many checks
 * depend on time: those made right after a drag see an animation under way, those after a wait see
 * its end. Sounds are counted from a record that is emptied by reading it, so tests read it once
 * before the action they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "menus/BubbleSlotBar.h"
#include "menus/BubbleSlotView.h"
#include "menus/BubbleView.h"
#include "menus/BubbleViewBar.h"
#include "menus/MenusTestSupport.h"
#include "menus/TitleSceneMobile.h"
#include "model/Constants.h"

namespace zeltrix {
namespace {

using engine::Vec2;

// In design units: room for rounding in converted positions, but far too little to accept a glide
// that has not ended.
constexpr float kTolerance = 0.01f;

// The title scene with its selection in place and settled: four empty seats, three bubbles.
class BubbleSelectionTest : public testing::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        title_ = TitleSceneMobile::create(false);
        director_->runWithScene(title_);
        // The title brings its selection in with time, so the two bars are fetched only after this
        // wait.
        wait(1.2f);
        slots_ = title_->getBubbleSlotBar();
        bar_ = title_->getBubbleViewBar();
        ASSERT_NE(slots_, nullptr);
        ASSERT_NE(bar_, nullptr);
        // Empties the record, so that a test does not count sounds from the scene's entry.
        playedEffects();
    }

    Vec2 slotCentre(unsigned i) const { return worldPosition(slots_->getSlotView(i)); }
    // The home place of a kind in a bar of three, worked out from the layout and not from the
    // bubble lying there.
    Vec2 barCentre(unsigned i) const { return bar_->convertToWorldSpace(bar_->positionForBubble(i, 3)); }
    BubbleView* seated(unsigned i) const { return slots_->getSlotView(i)->getContent(); }
    CurveGamePlayerType seatType(unsigned i) const {
        return TitleSceneMobile::bubbleSlotViewToPlayerType(slots_->getSlotView(i));
    }
    // Drops the bar's bubble of this kind on a seat and lets the animations end.
    void seat(unsigned kind, unsigned slot) {
        drag(barCentre(kind), slotCentre(slot));
        wait(0.4f);
    }
    // Bubbles in the bar are children of the title, while a seated one belongs to its slot, so
    // both places are counted. With one seat filled the sum is 3 + 1 = 4.
    std::size_t bubblesInScene() const {
        std::size_t n = 0;
        for (engine::Node* child : title_->getChildren()) {
            n += dynamic_cast<BubbleView*>(child) != nullptr;
        }
        for (BubbleSlotView* slot : slots_->getSlotViews()) {
            n += slot->isEmpty() ? 0 : 1;
        }
        return n;
    }
    static int count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // Compares the four seats with a row laid out for the given number of places: 4 without the
    // start button, 5 with it.
    void expectSlotsAt(unsigned places) const {
        for (unsigned i = 0; i < 4; ++i) {
            const Vec2 expected = slots_->convertToWorldSpace(slots_->positionForSlot(i, places));
            EXPECT_NEAR(slotCentre(i).x, expected.x, kTolerance) << "slot " << i;
            EXPECT_NEAR(slotCentre(i).y, expected.y, kTolerance) << "slot " << i;
        }
    }

    TitleSceneMobile* title_ = nullptr;
    BubbleSlotBar* slots_ = nullptr;
    BubbleViewBar* bar_ = nullptr;
};

TEST_F(BubbleSelectionTest, SelectionStartsWithFourCentredEmptySeatsAndThreeBubbles) {
    expectSlotsAt(4);
    // 4 places of 66 with gaps of 19, centred on 480: the first centre is at 112.5.
    EXPECT_NEAR(slotCentre(0).x, 112.5f, kTolerance);
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_TRUE(slots_->isSlotEmpty(i));
        EXPECT_EQ(slots_->getSlotView(i)->getRing()->getColor(),
                  Constants::colorForPlayer(static_cast<PlayerNumber>(i)));
    }
    ASSERT_EQ(bar_->getBubbles().size(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        // The type equals the index in the bar, and the seat helper relies on this when it takes a
        // kind as a place.
        EXPECT_EQ(bar_->getBubbles()[i]->getType(), i);
        EXPECT_NEAR(worldPosition(bar_->getBubbles()[i]).x, barCentre(i).x, kTolerance);
    }
    EXPECT_FALSE(slots_->isStartButtonShown());
    EXPECT_FALSE(slots_->getStartButton()->isEnabled());
}

TEST_F(BubbleSelectionTest, DropOnASeatFillsItTintedAndTheBarGrowsAFreshBubble) {
    // Kept from before the drop, to prove that the dragged bubble itself ends up in the seat while
    // a different object takes its place in the bar.
    BubbleView* human = bar_->getBubbles()[0];
    seat(BubbleView::BUBBLE_TYPE_HUMAN, 0);

    EXPECT_EQ(seated(0), human);
    EXPECT_EQ(seatType(0), PLAYER_TYPE_HUMAN);
    EXPECT_EQ(human->getPicture()->getColor(), Constants::colorForPlayer(PLAYER_ONE));
    BubbleView* fresh = bar_->getBubbles()[0];
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, human);
    EXPECT_EQ(fresh->getType(), BubbleView::BUBBLE_TYPE_HUMAN);
    EXPECT_NEAR(worldPosition(fresh).x, barCentre(0).x, kTolerance);
    EXPECT_EQ(bubblesInScene(), 4u) << "exactly one new bubble";
    // One filled seat: no start button, no start sound.
    EXPECT_FALSE(slots_->isStartButtonShown());
    const auto sounds = playedEffects();
    EXPECT_EQ(count(sounds, "button-sound.wav"), 2);
    EXPECT_EQ(count(sounds, "start-button-appears.wav"), 0);
}

TEST_F(BubbleSelectionTest, ADropAwayFromEverySeatReturnsTheBubbleToTheBar) {
    // This point is out of reach of all four seats, so the drop counts as a miss.
    drag(barCentre(1), {240, 290});
    wait(0.4f);
    EXPECT_EQ(slots_->getNumberOfFilledSlots(), 0u);
    EXPECT_NEAR(worldPosition(bar_->getBubbles()[1]).x, barCentre(1).x, kTolerance);
    EXPECT_NEAR(worldPosition(bar_->getBubbles()[1]).y, barCentre(1).y, kTolerance);
}

TEST_F(BubbleSelectionTest, SecondSeatBringsTheStartButtonInAsAFifthPlaceWithItsSound) {
    seat(BubbleView::BUBBLE_TYPE_HUMAN, 0);
    // Discards the first seat's sounds; the count below then covers the second seat alone.
    playedEffects();
    seat(BubbleView::BUBBLE_TYPE_HARD_CPU, 3);

    EXPECT_TRUE(slots_->isStartButtonShown());
    engine::ControlButton* start = slots_->getStartButton();
    EXPECT_TRUE(start->isEnabled());
    EXPECT_EQ(start->getOpacity(), 255);
    // The button takes index 4 of 5 places, and the seats move over to make room. Both sides are
    // in the slot bar's own coordinates, so no conversion is needed.
    EXPECT_NEAR(start->getPosition().x, slots_->positionForSlot(4, 5).x, kTolerance);
    expectSlotsAt(5);
    EXPECT_EQ(count(playedEffects(), "start-button-appears.wav"), 1);

    // A third seat changes nothing about the button: no sound.
    seat(BubbleView::BUBBLE_TYPE_EASY_CPU, 1);
    EXPECT_EQ(count(playedEffects(), "start-button-appears.wav"), 0);
    EXPECT_EQ(seatType(1), PLAYER_TYPE_EASY_CPU);
}

TEST_F(BubbleSelectionTest, ABubbleDroppedOnAnOccupiedSeatReplacesItsBubble) {
    seat(BubbleView::BUBBLE_TYPE_HUMAN, 0);
    // Holds the old bubble alive after it leaves the scene. Without the reference its parent could
    // not be read below, and a new bubble might even reuse its address.
    engine::RefPtr<BubbleView> replaced(seated(0));
    seat(BubbleView::BUBBLE_TYPE_HUMAN, 0);

    EXPECT_NE(seated(0), replaced.get());
    EXPECT_EQ(seatType(0), PLAYER_TYPE_HUMAN);
    EXPECT_EQ(replaced->getParent(), nullptr) << "the old bubble left the screen";
    EXPECT_EQ(bar_->getBubbles()[0]->getType(), BubbleView::BUBBLE_TYPE_HUMAN);
    EXPECT_EQ(bubblesInScene(), 4u);
    EXPECT_EQ(slots_->getNumberOfFilledSlots(), 1u);
}

TEST_F(BubbleSelectionTest, SeatedBubbleMovesToAnEmptySeatButNotOntoAnOccupiedOne) {
    seat(BubbleView::BUBBLE_TYPE_HARD_CPU, 0);
    seat(BubbleView::BUBBLE_TYPE_EASY_CPU, 3);
    BubbleView* hard = seated(0);
    playedEffects();

    // Moving a bubble between seats keeps two seats filled, so the start button stays and its
    // sound is not heard again.
    drag(slotCentre(0), slotCentre(1));
    wait(0.4f);
    EXPECT_TRUE(slots_->isSlotEmpty(0));
    EXPECT_EQ(seated(1), hard);
    EXPECT_EQ(count(playedEffects(), "start-button-appears.wav"), 0) << "still two seats filled";

    // Unlike a bubble from the bar, which replaces the occupant, a seated bubble is turned away by
    // an occupied seat and goes home.
    drag(slotCentre(1), slotCentre(3));
    wait(0.4f);
    EXPECT_EQ(seated(1), hard) << "glides back into its own seat";
    EXPECT_EQ(seatType(3), PLAYER_TYPE_EASY_CPU);
    EXPECT_NEAR(worldPosition(hard).x, slotCentre(1).x, kTolerance);
    EXPECT_NEAR(worldPosition(hard).y, slotCentre(1).y, kTolerance);
}

TEST_F(BubbleSelectionTest, DraggingASeatedBubbleAwayRemovesItAndHidesTheStartButton) {
    seat(BubbleView::BUBBLE_TYPE_HUMAN, 0);
    seat(BubbleView::BUBBLE_TYPE_HUMAN, 3);
    // The reference lets the test look at the bubble even after its fade has taken it off the
    // scene.
    engine::RefPtr<BubbleView> leaving(seated(3));
    playedEffects();

    // No wait follows on purpose: the seat is empty and the button disabled at once, while the
    // bubble is still fading as a child of the title.
    drag(slotCentre(3), {240, 290});
    EXPECT_TRUE(slots_->isSlotEmpty(3));
    EXPECT_EQ(leaving->getParent(), title_) << "fades out in the scene";
    EXPECT_FALSE(slots_->isStartButtonShown());
    EXPECT_FALSE(slots_->getStartButton()->isEnabled());
    EXPECT_EQ(count(playedEffects(), "start-button-appears.wav"), 1);

    // Once the animations end, the bubble has no parent, the button is fully transparent and the
    // seats are back in a row of four.
    wait(0.4f);
    EXPECT_EQ(leaving->getParent(), nullptr);
    EXPECT_EQ(slots_->getStartButton()->getOpacity(), 0);
    expectSlotsAt(4);
    EXPECT_EQ(slots_->getNumberOfFilledSlots(), 1u);
}

TEST_F(BubbleSelectionTest, ABubbleFadingOutCannotBeDraggedIntoASeatAgain) {
    seat(BubbleView::BUBBLE_TYPE_HUMAN, 0);
    const Vec2 away(240, 290);
    drag(slotCentre(0), away);
    // Starts without a wait, so it grabs at the place where the first bubble is still fading out.
    drag(away, slotCentre(2));
    wait(0.4f);
    EXPECT_TRUE(slots_->isSlotEmpty(2));
    EXPECT_EQ(slots_->getNumberOfFilledSlots(), 0u);
}

TEST_F(BubbleSelectionTest, HintsShowInEmptySeatsWhileDraggingAndASeatThatTakesTheBubbleHidesItsHintAtOnce) {
    seat(BubbleView::BUBBLE_TYPE_EASY_CPU, 2);
    // A press without a release keeps the bubble held, and the hints stay up for as long as it is.
    // They name the held kind, here the hard CPU player.
    press(barCentre(2));
    wait(0.4f);
    for (unsigned i : {0u, 1u, 3u}) {
        EXPECT_EQ(slots_->getSlotView(i)->getHintLabel()->getString(), "add hard cpu player");
        EXPECT_EQ(slots_->getSlotView(i)->getHintLabel()->getOpacity(), 255);
    }
    EXPECT_EQ(slots_->getSlotView(2)->getHintLabel()->getOpacity(), 0) << "a filled seat shows no hint";

    // Move and release are sent separately so that the test can look at the moment of the drop.
    // Injected touches are in window units, hence the conversion from design units.
    const Vec2 w = director_->designToWindow(slotCentre(1));
    backend_->injectTouchMoved(1, w.x, w.y);
    step();
    release(slotCentre(1));
    ASSERT_EQ(seatType(1), PLAYER_TYPE_HARD_CPU);
    // Checked before any wait: the filled seat's hint is already at 0, while the empty seats'
    // hints are still on their way down.
    EXPECT_EQ(slots_->getSlotView(1)->getHintLabel()->getOpacity(), 0);
    EXPECT_GT(slots_->getSlotView(0)->getHintLabel()->getOpacity(), 0) << "the others fade out";
    wait(0.4f);
    EXPECT_EQ(slots_->getSlotView(0)->getHintLabel()->getOpacity(), 0);
}

TEST_F(BubbleSelectionTest, ASlotIsNearOnlyWithinFortyUnitsOfItsCentre) {
    const Vec2 centre = slotCentre(2);
    // The limit is exclusive: 39.9 units away still finds seat 2, exactly 40 finds none and gives
    // -1.
    EXPECT_EQ(slots_->indexOfSlotNearPosition(centre + Vec2(39.9f, 0)), 2);
    EXPECT_EQ(slots_->indexOfSlotNearPosition(centre + Vec2(0, -40.0f)), -1);
    EXPECT_TRUE(slots_->canBubbleBePlacedInSlotNearPosition(centre));
    seat(BubbleView::BUBBLE_TYPE_HUMAN, 2);
    // The position is as near as before, but the seat is now filled, so being near is not enough.
    EXPECT_FALSE(slots_->canBubbleBePlacedInSlotNearPosition(centre));
}

TEST(BubbleHints, TextFollowsTheBubbleType) {
    EXPECT_EQ(BubbleSlotBar::bubbleViewTypeToHint(0), "add human player");
    EXPECT_EQ(BubbleSlotBar::bubbleViewTypeToHint(1), "add easy cpu player");
    EXPECT_EQ(BubbleSlotBar::bubbleViewTypeToHint(2), "add hard cpu player");
    // A type outside 0 to 2 falls back to the easy CPU text.
    EXPECT_EQ(BubbleSlotBar::bubbleViewTypeToHint(7), "add easy cpu player");
}

}  // namespace
}  // namespace zeltrix
