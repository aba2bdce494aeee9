/*
 * Presses a button with simulated touches and checks what it reports, how it looks and when it
 * ignores a touch. The fixture registers three handlers that append to one log, so the tests can
 * compare both which events came and in what order. A press has to be claimed inside the box
 * before a move or release means anything to the button. Its highlighted state drives the zoom and
 * the choice of background.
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
    void down(Ref*) { log.push_back("down"); }
    void upInside(Ref*) { log.push_back("up inside"); }
    void upOutside(Ref*) { log.push_back("up outside"); }
};

}  // namespace

// A 40 x 20 button centred at (100, 100) of the running scene.
class ControlButtonTest : public VisualTest {
protected:
    Handler handler;
    ControlButton* button = nullptr;

    void SetUp() override {
        VisualTest::SetUp();
        // The picture is 80 x 40 pixels but the button measures 40 x 20 units, so the tests run at
        // two pixels to a unit.
        writePng("button.png", 80, 40);
        button = ControlButton::create(Scale9Sprite::create("button.png"));
        ASSERT_NE(button, nullptr);
        button->setPosition(100, 100);
        button->addTarget(&handler, &Handler::down, ControlEvent::TouchDown);
        button->addTarget(&handler, &Handler::upInside, ControlEvent::TouchUpInside);
        button->addTarget(&handler, &Handler::upOutside, ControlEvent::TouchUpOutside);
        scene->addChild(button);
    }
};

TEST_F(ControlButtonTest, ReportsTouchDownThenUpInsideOrOutside) {
    EXPECT_EQ(button->getContentSize(), Size(40, 20));
    // The first argument is the phase: 0 begins a touch, 1 moves it, 2 ends it. The box covers
    // 80..120 by 90..110, so (110, 105) is inside.
    touch(0, 110, 105);
    EXPECT_EQ(handler.log, (std::vector<std::string>{"down"}));
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_FLOAT_EQ(button->getScale(), 1.1f);
    touch(2, 110, 105);
    EXPECT_EQ(handler.log, (std::vector<std::string>{"down", "up inside"}));
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_FALSE(button->isHighlighted());

    handler.log.clear();
    touch(0, 85, 95);
    touch(1, 200, 200);
    EXPECT_FALSE(button->isHighlighted()) << "the highlight follows the finger out";
    touch(2, 200, 200);
    // Where the finger lifts decides between the two up events; where it went down does not
    // matter.
    EXPECT_EQ(handler.log, (std::vector<std::string>{"down", "up outside"}));

    handler.log.clear();
    touch(0, 110, 105);
    director->getEventDispatcher().cancelAllTouches();
    EXPECT_EQ(handler.log, (std::vector<std::string>{"down", "up outside"}))
        << "cancelled: ended, not activated";
    EXPECT_FALSE(button->isHighlighted());

    handler.log.clear();
    touch(0, 130, 100);  // outside the box: not claimed
    // The release is over the centre, yet nothing is logged, because the button follows only a
    // touch that began on it.
    touch(2, 100, 100);
    EXPECT_TRUE(handler.log.empty());
}

TEST_F(ControlButtonTest, DisabledOrHiddenButtonsTakeNoTouches) {
    button->setEnabled(false);
    touch(0, 100, 100);
    touch(2, 100, 100);
    EXPECT_TRUE(handler.log.empty());

    button->setEnabled(true);
    // The button itself stays visible and enabled here; only its parent is hidden.
    scene->setVisible(false);
    touch(0, 100, 100);
    touch(2, 100, 100);
    EXPECT_TRUE(handler.log.empty()) << "a hidden ancestor hides the button";
    scene->setVisible(true);

    // Disabled while pressed: the press is dropped and its release not reported.
    touch(0, 100, 100);
    button->setEnabled(false);
    // Disabling undoes the zoom at once, without waiting for the finger to lift.
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    touch(2, 100, 100);
    EXPECT_EQ(handler.log, (std::vector<std::string>{"down"}));
}

TEST_F(ControlButtonTest, ZoomCanBeSwitchedOffAndHandlersMayRemoveTheButton) {
    button->setZoomOnTouchDown(false);
    button->setScale(2.0f);
    std::vector<std::string> extra;
    // A second handler for the same event, which takes the button out of the scene while that
    // event is being reported. The fixture's own handler must still be called, and the button must
    // survive until the report is over.
    button->addTarget(
        nullptr,
        [&](Ref* sender, ControlEvent event) {
            EXPECT_EQ(sender, button);
            EXPECT_EQ(event, ControlEvent::TouchUpInside);
            button->removeFromParent();
            extra.push_back("removed");
        },
        ControlEvent::TouchUpInside);
    // Removes the handler for one event only; the same target still hears the up events, so the
    // log holds just "up inside".
    button->removeTarget(&handler, ControlEvent::TouchDown);
    // At scale 2 the box reaches from 60 to 140, so 135 is inside; unscaled it would end at 120.
    touch(0, 135, 100);  // inside only because of the scale of 2
    EXPECT_FLOAT_EQ(button->getScale(), 2.0f);
    touch(2, 135, 100);
    EXPECT_EQ(handler.log, (std::vector<std::string>{"up inside"}));
    EXPECT_EQ(extra, (std::vector<std::string>{"removed"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ControlButtonTest, PreferredSizeColourAndStateBackgrounds) {
    writePng("pressed.png", 80, 40);
    Scale9Sprite* pressed = Scale9Sprite::create("pressed.png");
    // Set before the size and colour, so that the checks below show both reaching every background
    // and not only the one in view.
    button->setBackgroundSpriteForState(pressed, ControlState::Highlighted);
    button->setPreferredSize(Size(60, 30));
    button->setColor(Color3B(0, 255, 0));
    EXPECT_EQ(button->getBackgroundSprite()->getContentSize(), Size(60, 30));
    EXPECT_EQ(pressed->getContentSize(), Size(60, 30));
    EXPECT_EQ(button->getBackgroundSprite()->getColor(), Color3B(0, 255, 0));
    EXPECT_EQ(pressed->getColor(), Color3B(0, 255, 0));

    EXPECT_TRUE(button->getBackgroundSprite()->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    touch(0, 100, 100);
    // One background replaces the other, so a press hides the normal one instead of drawing over
    // it.
    EXPECT_FALSE(button->getBackgroundSprite()->isVisible());
    EXPECT_TRUE(pressed->isVisible());
    touch(2, 100, 100);
    EXPECT_TRUE(button->getBackgroundSprite()->isVisible());

    button->setOpacity(100);
    drawFrame();
    // The hidden pressed background adds no draw, which leaves the one for the normal state.
    ASSERT_EQ(backend.draws().size(), 1u);
    // The colour tints red, green and blue, and the opacity of 100 arrives as alpha.
    EXPECT_EQ(backend.draws()[0].vertices[0].color, Color4B(0, 255, 0, 100));
}
