/*
 * Drives a button with injected touches and checks which events it reports, how it looks while
 * pressed, and what it draws. SetUp registers one handler for three events, and its log keeps
 * their names in call order, so a case that runs several gestures clears it in between. In the
 * calls here touch takes 0 for a press, 1 for a move and 2 for a release, followed by a scene
 * point. A press the button does not claim leaves the rest of that gesture unreported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VisualFixture.h"
#include "platform/engine/ControlButton.h"

using namespace engine;

namespace {

struct Handler : Ref {
    std::vector<std::string> log;
    void down(Ref*) { log.emplace_back("down"); }
    void upInside(Ref*) { log.emplace_back("up inside"); }
    void upOutside(Ref*) { log.emplace_back("up outside"); }
};

}  // namespace

// A 40 x 20 button centred at (100, 100) of the running scene.
class ControlButtonTest : public VisualTest {
protected:
    // Held by value and passed to addTarget by address, so it lives as long as the fixture and is
    // never autoreleased.
    Handler handler_;
    ControlButton* button_ = nullptr;

    void SetUp() override {
        VisualTest::SetUp();
        // 80 x 40 pixels give a content size of 40 x 20, two pixels to a point. Around (100, 100)
        // the button covers x 80 to 120 and y 90 to 110, which decides the touch points below.
        writePng("button.png", 80, 40);
        button_ = ControlButton::create(Scale9Sprite::create("button.png"));
        ASSERT_NE(button_, nullptr);
        button_->setPosition(100, 100);
        button_->addTarget(&handler_, &Handler::down, ControlEvent::TouchDown);
        button_->addTarget(&handler_, &Handler::upInside, ControlEvent::TouchUpInside);
        button_->addTarget(&handler_, &Handler::upOutside, ControlEvent::TouchUpOutside);
        scene_->addChild(button_);
    }
};

TEST_F(ControlButtonTest, ReportsTouchDownThenUpInsideOrOutside) {
    EXPECT_EQ(button_->getContentSize(), Size(40, 20));
    touch(0, 110, 105);
    EXPECT_EQ(handler_.log, (std::vector<std::string>{"down"}));
    EXPECT_TRUE(button_->isHighlighted());
    EXPECT_FLOAT_EQ(button_->getScale(), 1.1f);
    touch(2, 110, 105);
    EXPECT_EQ(handler_.log, (std::vector<std::string>{"down", "up inside"}));
    EXPECT_FLOAT_EQ(button_->getScale(), 1.0f);
    EXPECT_FALSE(button_->isHighlighted());

    handler_.log.clear();
    // (85, 95) is 15 left of the centre and 5 below it, still inside; the move then leaves the
    // box, so the release counts as outside.
    touch(0, 85, 95);
    touch(1, 200, 200);
    EXPECT_FALSE(button_->isHighlighted()) << "the highlight follows the finger out";
    touch(2, 200, 200);
    EXPECT_EQ(handler_.log, (std::vector<std::string>{"down", "up outside"}));

    handler_.log.clear();
    touch(0, 110, 105);
    director_->getEventDispatcher().cancelAllTouches();
    EXPECT_EQ(handler_.log, (std::vector<std::string>{"down", "up outside"}))
        << "cancelled: ended, not activated";
    EXPECT_FALSE(button_->isHighlighted());

    handler_.log.clear();
    // The right edge is at x = 120. The release lands on the centre, yet without a claimed press
    // it reports nothing.
    touch(0, 130, 100);  // outside the box: not claimed
    touch(2, 100, 100);
    EXPECT_TRUE(handler_.log.empty());
}

TEST_F(ControlButtonTest, DisabledOrHiddenButtonsTakeNoTouches) {
    button_->setEnabled(false);
    touch(0, 100, 100);
    touch(2, 100, 100);
    EXPECT_TRUE(handler_.log.empty());

    button_->setEnabled(true);
    scene_->setVisible(false);
    touch(0, 100, 100);
    touch(2, 100, 100);
    EXPECT_TRUE(handler_.log.empty()) << "a hidden ancestor hides the button";
    scene_->setVisible(true);

    // Disabled while pressed: the press is dropped and its release not reported.
    touch(0, 100, 100);
    // Disabling resets the zoom at once, without waiting for the release. The log was still empty
    // before this press, so its single "down" comes from here.
    button_->setEnabled(false);
    EXPECT_FLOAT_EQ(button_->getScale(), 1.0f);
    touch(2, 100, 100);
    EXPECT_EQ(handler_.log, (std::vector<std::string>{"down"}));
}

TEST_F(ControlButtonTest, ZoomCanBeSwitchedOffAndHandlersMayRemoveTheButton) {
    // With the zoom off a press leaves the scale alone, so 2.0 is expected both before and during
    // the touch.
    button_->setZoomOnTouchDown(false);
    button_->setScale(2.0f);
    std::vector<std::string> extra;
    button_->addTarget(
        nullptr,
        [&](Ref* sender, ControlEvent event) {
            EXPECT_EQ(sender, button_);
            EXPECT_EQ(event, ControlEvent::TouchUpInside);
            // The button leaves the scene inside its own callback, and the next line still uses a
            // captured reference. The closure therefore has to survive until it returns, and the
            // other target's "up inside" must be logged as well.
            button_->removeFromParent();
            extra.emplace_back("removed");
        },
        ControlEvent::TouchUpInside);
    // Takes away one event of this target; its TouchUpInside entry stays, so the log starts with
    // the release.
    button_->removeTarget(&handler_, ControlEvent::TouchDown);
    // At scale 2 the box reaches from x = 60 to 140, so 135 hits; at scale 1 it would end at 120.
    touch(0, 135, 100);  // inside only because of the scale of 2
    EXPECT_FLOAT_EQ(button_->getScale(), 2.0f);
    touch(2, 135, 100);
    EXPECT_EQ(handler_.log, (std::vector<std::string>{"up inside"}));
    EXPECT_EQ(extra, (std::vector<std::string>{"removed"}));
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ControlButtonTest, PreferredSizeColourAndStateBackgrounds) {
    writePng("pressed.png", 80, 40);
    Scale9Sprite* pressed = Scale9Sprite::create("pressed.png");
    button_->setBackgroundSpriteForState(pressed, ControlState::Highlighted);
    // Both backgrounds are in place before the size and colour are set, and both must take them,
    // including the one not on show.
    button_->setPreferredSize(Size(60, 30));
    button_->setColor(Color3B(0, 255, 0));
    EXPECT_EQ(button_->getBackgroundSprite()->getContentSize(), Size(60, 30));
    EXPECT_EQ(pressed->getContentSize(), Size(60, 30));
    EXPECT_EQ(button_->getBackgroundSprite()->getColor(), Color3B(0, 255, 0));
    EXPECT_EQ(pressed->getColor(), Color3B(0, 255, 0));

    EXPECT_TRUE(button_->getBackgroundSprite()->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    touch(0, 100, 100);
    EXPECT_FALSE(button_->getBackgroundSprite()->isVisible());
    EXPECT_TRUE(pressed->isVisible());
    touch(2, 100, 100);
    EXPECT_TRUE(button_->getBackgroundSprite()->isVisible());

    button_->setOpacity(100);
    drawFrame();
    // One draw means the hidden highlighted background adds none. The button's opacity of 100
    // arrives as the vertex alpha beside the green set above.
    ASSERT_EQ(backend_.draws().size(), 1u);
    EXPECT_EQ(backend_.draws()[0].vertices[0].color, Color4B(0, 255, 0, 100));
}
