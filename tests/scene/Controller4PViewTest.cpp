/*
 * Tests the corner controller, whose touch area is a quarter disc split along its diagonal into a
 * left and a right half. A screen touch is first turned into the view's own space by its seat's
 * position and rotation, then tested against box, disc and diagonal. The view also remembers which
 * touch holds left, and that decides what a later release lets go.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "model/Constants.h"
#include "scene/Controller4PView.h"

namespace zeltrix {
namespace {

using engine::Vec2;

class Controller4PViewTest : public testing::SceneTest {
protected:
    // Puts the view where its seat belongs and adds it to the scene, through which the injected
    // touches reach it.
    Controller4PView* placed(const boost::shared_ptr<PlayerModel>& player) {
        Controller4PView* view = Controller4PView::create(player);
        const PlayerNumber n = player->getPlayerNumber();
        view->setPosition(Constants::controllerPositionForPlayer(n));
        view->setRotation(Constants::controllerRotationForPlayer(n));
        scene_->addChild(view);
        return view;
    }
};

TEST_F(Controller4PViewTest, HalvesOfTheQuarterDiscAreLeftAboveTheDiagonalAndRightBelow) {
    auto player = playingPlayer(PLAYER_ONE);
    Controller4PView* view = placed(player);
    EXPECT_EQ(view->getContentSize(), engine::Size(103, 103));
    EXPECT_EQ(view->getLeftSprite()->getTextureRect(), engine::Rect(0, 0, 103, 103));
    EXPECT_EQ(view->getRightSprite()->getTextureRect(), engine::Rect(104, 0, 103, 103));

    // At (20, 60) y is larger than x, so the point is above the diagonal and means left; (60, 20)
    // mirrors it and means right.
    touchDown(1, Vec2(20, 60));
    step();
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_LEFT);
    EXPECT_EQ(view->getLeftSprite()->getOpacity(), 255);
    touchDown(2, Vec2(60, 20));
    step();
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_RIGHT);
    // Left is still held by the first finger, so letting go of right falls back to left and not to
    // straight.
    touchUp(2, Vec2(60, 20));
    step();
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_LEFT);
    EXPECT_EQ(view->getRightSprite()->getOpacity(), 150);
    touchUp(1, Vec2(20, 60));
    step();
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_STRAIGHT);
    EXPECT_EQ(view->getLeftSprite()->getOpacity(), 150);
}

TEST_F(Controller4PViewTest, RotatedCornersMapTouchesIntoTheirOwnQuarterDisc) {
    // Seat 3 sits in the top-right corner turned by 180 degrees, seat 2 bottom-right by 270.
    auto third = playingPlayer(PLAYER_THREE);
    auto second = playingPlayer(PLAYER_TWO);
    placed(third);
    placed(second);
    // For seat 3 the half turn makes (460, 260) into (20, 60), which is above the diagonal and so
    // left.
    touchDown(1, Vec2(480 - 20, 320 - 60));
    touchDown(2, Vec2(480 - 20, 60));
    step();
    EXPECT_EQ(third->getMoveDirection(), DIRECTION_LEFT);
    // Seat 2's layer space turns a screen point (480 - a, b) into (b, a): (60, 20), below
    // the diagonal.
    EXPECT_EQ(second->getMoveDirection(), DIRECTION_RIGHT);
}

TEST_F(Controller4PViewTest, CornerTouchBeyondTheDiscPressesNothingButReleasesRight) {
    auto player = playingPlayer(PLAYER_ONE);
    Controller4PView* view = placed(player);
    touchDown(1, Vec2(30, 10));    // right
    // The distance is the square root of 100² + 100², about 141, well over the box's side of 103.
    // The touch is claimed by the view but presses neither half.
    touchDown(2, Vec2(100, 100));  // inside the box, 141 from the corner
    step();
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_RIGHT);
    EXPECT_TRUE(view->isRightButtonDown());
    EXPECT_FALSE(view->isLeftButtonDown());

    // The finger at (30, 10) is still down, yet right is released: the lifted touch is not the one
    // that holds left, so it counts as right's.
    touchUp(2, Vec2(100, 100));
    step();
    EXPECT_FALSE(view->isRightButtonDown());
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_STRAIGHT);

    // Outside the box nothing is claimed or pressed.
    touchDown(3, Vec2(104, 2));
    step();
    EXPECT_FALSE(view->isRightButtonDown());
    EXPECT_FALSE(view->isLeftButtonDown());
}

TEST_F(Controller4PViewTest, SecondFingerOnAHeldButtonReplacesTheFirst) {
    auto player = playingPlayer(PLAYER_ONE);
    Controller4PView* view = placed(player);
    touchDown(1, Vec2(20, 60));
    // Both points are above the diagonal, so the second press lands on the half that is already
    // held and takes it over.
    touchDown(2, Vec2(10, 80));
    step();
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_LEFT);

    // The first finger no longer holds left: its release counts as the right button's.
    touchUp(1, Vec2(20, 60));
    step();
    EXPECT_TRUE(view->isLeftButtonDown());
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_LEFT);
    EXPECT_EQ(view->getLeftSprite()->getOpacity(), 255);

    // Touch 2 is the one that now holds left, so this release ends the turn.
    touchUp(2, Vec2(10, 80));
    step();
    EXPECT_FALSE(view->isLeftButtonDown());
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_STRAIGHT);
}

TEST_F(Controller4PViewTest, ColourTintsBothSprites) {
    auto player = playingPlayer(PLAYER_THREE);
    Controller4PView* view = placed(player);
    view->setColor(Constants::colorForPlayer(PLAYER_THREE));
    EXPECT_EQ(view->getLeftSprite()->getColor(), engine::Color3B(255, 255, 0));
    EXPECT_EQ(view->getRightSprite()->getColor(), engine::Color3B(255, 255, 0));
    // Reversing swaps the pictures, and the tint has to survive that.
    view->setIsReverse(true);
    EXPECT_EQ(view->getLeftSprite()->getColor(), engine::Color3B(255, 255, 0));
}

}  // namespace
}  // namespace zeltrix
