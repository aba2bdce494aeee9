/*
 * Drives the one-player and two-player controller views with injected touches and checks the
 * player's direction and the look of the buttons. A touch is queued by the fixture, a step
 * delivers it, the view turns it into a press or a release, and the player model then holds the
 * new direction. Checks therefore come after a step, except where a test calls the view directly.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "model/Constants.h"
#include "scene/Controller1PView.h"
#include "scene/Controller2PView.h"

namespace zeltrix {
namespace {

using engine::Vec2;

class ButtonControllerViewTest : public testing::SceneTest {
protected:
    // Presses at `at`, checks the direction, releases and checks straight again.
    void expectPressAt(const boost::shared_ptr<PlayerModel>& player, Vec2 at, Direction expected) {
        // The finger is lifted again before the helper returns, so calls can follow one another
        // with the same touch id and no button left held.
        touchDown(1, at);
        step();
        EXPECT_EQ(player->getMoveDirection(), expected) << "at " << at.x << ", " << at.y;
        touchUp(1, at);
        step();
        EXPECT_EQ(player->getMoveDirection(), DIRECTION_STRAIGHT);
    }
};

TEST_F(ButtonControllerViewTest, TwoPlayerButtonsSitOnTheShortSidesOfTheScreen) {
    auto first = playingPlayer(PLAYER_ONE);
    auto second = playingPlayer(PLAYER_THREE);
    Controller2PView* firstView = Controller2PView::create(first);
    Controller2PView* secondView = Controller2PView::create(second);
    // Turned by 180 degrees about the far corner, the second view sees a screen point (x, y) as
    // (480 - x, 320 - y). The touch at (475, 5) becomes (5, 315), the same spot that is left for
    // the first player.
    secondView->setPosition(480, 320);
    secondView->setRotation(180);
    scene_->addChild(firstView);
    scene_->addChild(secondView);

    // The right picture comes first in the texture: it starts at x 0 and is 77 wide, and after a
    // gap of one pixel the left one starts at 78.
    EXPECT_EQ(firstView->getLeftButton()->getBackgroundSprite()->getTextureRect(),
              engine::Rect(78, 1, 77, 77));
    EXPECT_EQ(firstView->getRightButton()->getBackgroundSprite()->getTextureRect(),
              engine::Rect(0, 1, 77, 77));
    EXPECT_EQ(firstView->getLeftButton()->getContentSize(), engine::Size(77, 77));

    expectPressAt(first, Vec2(5, 315), DIRECTION_LEFT);
    expectPressAt(first, Vec2(72, 5), DIRECTION_RIGHT);
    expectPressAt(second, Vec2(475, 5), DIRECTION_LEFT);
    expectPressAt(second, Vec2(408, 315), DIRECTION_RIGHT);
    // Between the buttons nothing steers.
    expectPressAt(first, Vec2(5, 160), DIRECTION_STRAIGHT);
    EXPECT_EQ(second->getMoveDirection(), DIRECTION_STRAIGHT);
}

TEST_F(ButtonControllerViewTest, OnePlayerButtonsSitInTheBottomCorners) {
    auto player = playingPlayer(PLAYER_TWO);
    Controller1PView* view = Controller1PView::create(player);
    scene_->addChild(view);
    expectPressAt(player, Vec2(5, 5), DIRECTION_LEFT);
    // (5, 5) and (72, 72) lie near opposite corners of the 77 by 77 button, so its whole area is
    // tested. The right one starts at 480 - 77 = 403, which takes in 408, while a touch at height
    // 100 is above both.
    expectPressAt(player, Vec2(72, 72), DIRECTION_LEFT);
    expectPressAt(player, Vec2(475, 5), DIRECTION_RIGHT);
    expectPressAt(player, Vec2(408, 72), DIRECTION_RIGHT);
    expectPressAt(player, Vec2(5, 100), DIRECTION_STRAIGHT);
}

TEST_F(ButtonControllerViewTest, HeldButtonLightsUpAndSlidingOffStillReleases) {
    auto player = playingPlayer(PLAYER_ONE);
    Controller2PView* view = Controller2PView::create(player);
    scene_->addChild(view);
    touchDown(1, Vec2(10, 310));
    // Both fingers land before the same step; right is pressed last and wins, yet left stays lit
    // because it is still held.
    touchDown(2, Vec2(10, 10));
    step();
    EXPECT_EQ(view->getLeftButton()->getOpacity(), 255);
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_RIGHT);
    // Released outside the button: touch-up-outside releases it all the same.
    backend_->injectTouchMoved(2, 200, 160);
    touchUp(2, Vec2(200, 160));
    step();
    EXPECT_EQ(view->getRightButton()->getOpacity(), 150);
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_LEFT);
    EXPECT_EQ(view->getLeftButton()->getScale(), 1.0f) << "no zoom on touch-down";
}

TEST_F(ButtonControllerViewTest, ReverseKeepsColourAndOpacitiesAndIgnoresForeignSenders) {
    auto player = playingPlayer(PLAYER_ONE);
    Controller2PView* view = Controller2PView::create(player);
    scene_->addChild(view);
    // The colour is set before the pictures are swapped, so the checks below show that the swap
    // does not lose it.
    view->setColor(Constants::colorForPlayer(PLAYER_TWO));
    touchDown(1, Vec2(10, 310));
    step();
    // Left is held during the swap: it must keep the pressed opacity of 255 and right the idle
    // 150.
    view->setIsReverse(true);
    EXPECT_EQ(view->getLeftButton()->getColor(), engine::Color3B(255, 0, 255));
    EXPECT_EQ(view->getRightButton()->getColor(), engine::Color3B(255, 0, 255));
    EXPECT_EQ(view->getLeftButton()->getOpacity(), 255);
    EXPECT_EQ(view->getRightButton()->getOpacity(), 150);
    // The highlighted state has a sprite of its own, which must change to the reversed picture
    // too, or a held button would show the old one.
    EXPECT_EQ(view->getLeftButton()
                  ->getBackgroundSpriteForState(engine::ControlState::Highlighted)
                  ->getTextureRect(),
              engine::Rect(234, 1, 77, 77));

    // A touch-up from a sender that is neither button, or from null, must release nothing. Left is
    // still held from the touch above, so a wrong release would show as straight.
    engine::Node* stranger = engine::Node::create();
    view->receivedButtonTouched(stranger, engine::ControlEvent::TouchUpInside);
    view->receivedButtonTouched(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_TRUE(view->isLeftButtonDown());
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_LEFT);
}

}  // namespace
}  // namespace zeltrix
