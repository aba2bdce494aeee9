/*
 * Tests the steering rules that the controller views share, whatever the input: direct calls,
 * keys, gamepads, loss of focus and a covered scene. Presses and releases change which of the two
 * buttons are held, and from that follows the player's direction: the latest press wins, and a
 * release falls back to the button still held or to straight. The views light their pictures along
 * with it, at opacity 255 when pressed and 150 when idle. Injected input takes effect at the next
 * step, while direct calls to a view act at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "scene/Controller1PView.h"
#include "scene/Controller2PView.h"
#include "scene/Controller4PView.h"
#include "scene/ControllerView.h"

namespace zeltrix {
namespace {

using engine::GamepadButton;
using engine::KeyCode;

// One press or release of the left or right button, with the direction the player must have right
// after it.
struct ButtonStep {
    bool press;
    bool isLeft;
    Direction expected;
};

// A named series of steps played in order on one controller; the name appears in the failure
// message.
struct SequenceCase {
    std::string name;
    bool playing;
    std::vector<ButtonStep> steps;
};

class ControllerViewTest : public testing::SceneTest {};

TEST_F(ControllerViewTest, PressAndReleaseSequencesSteerByTheButtonsStillHeld) {
    // In the second case left gives left, then right gives right as the later press. Releasing
    // left changes nothing since right is still held, and releasing right leaves straight.
    const std::vector<SequenceCase> cases = {
        {"left, right, release right",
         true,
         {{true, true, DIRECTION_LEFT}, {true, false, DIRECTION_RIGHT}, {false, false, DIRECTION_LEFT}}},
        {"both held, release left, then right",
         true,
         {{true, true, DIRECTION_LEFT},
          {true, false, DIRECTION_RIGHT},
          {false, true, DIRECTION_RIGHT},
          {false, false, DIRECTION_STRAIGHT}}},
        {"right, left, release left, release right",
         true,
         {{true, false, DIRECTION_RIGHT},
          {true, true, DIRECTION_LEFT},
          {false, true, DIRECTION_RIGHT},
          {false, false, DIRECTION_STRAIGHT}}},
        {"release without press", true, {{false, true, DIRECTION_STRAIGHT}}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new player and view, so buttons left held by one, as in the first case,
        // do not leak into the next.
        auto player = playingPlayer(PLAYER_ONE);
        Controller4PView* view = Controller4PView::create(player);
        for (const ButtonStep& s : c.steps) {
            // The view is not in a scene here; its handlers are called directly, so no step is
            // needed before the check.
            s.press ? view->onButtonDown(s.isLeft) : view->onButtonUp(s.isLeft);
            EXPECT_EQ(player->getMoveDirection(), s.expected);
        }
    }
}

TEST_F(ControllerViewTest, PressesOfAWaitingPlayerChangeNothingButReleasesStillSteer) {
    auto player = playingPlayer(PLAYER_ONE);
    Controller4PView* view = Controller4PView::create(player);
    view->onButtonDown(true);
    view->onButtonDown(false);
    // The state changes while both buttons are held and right was pressed last.
    player->changePlayerStateTo(PlayerModel::WAITING);

    // Had this press counted, left would be the latest and the direction would turn to left; it
    // stays right.
    view->onButtonDown(true);
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_RIGHT);
    // A release is still taken while waiting, so a finger lifted between rounds leaves no button
    // stuck. Left was held from before, so the direction falls back to it.
    view->onButtonUp(false);
    EXPECT_FALSE(view->isRightButtonDown());
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_LEFT);
    view->onButtonUp(true);
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_STRAIGHT);

    // With nothing held any more, the ignored press must not be remembered as held either.
    view->onButtonDown(true);
    EXPECT_FALSE(view->isLeftButtonDown());
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_STRAIGHT);
    // The corner picture still lights up.
    EXPECT_EQ(view->getLeftSprite()->getOpacity(), 255);
}

TEST_F(ControllerViewTest, EachSeatSteersWithItsTwoKeysAndLightsItsButtons) {
    struct KeyCase {
        PlayerNumber seat;
        KeyCode left, right;
    };
    // The key pairs are fixed by seat and do not depend on the order in which the controllers are
    // made.
    const KeyCase cases[] = {{PLAYER_ONE, KeyCode::Z, KeyCode::X},
                             {PLAYER_TWO, KeyCode::Left, KeyCode::Right},
                             {PLAYER_THREE, KeyCode::Num9, KeyCode::Num0},
                             {PLAYER_FOUR, KeyCode::Num1, KeyCode::Num2}};
    std::vector<boost::shared_ptr<PlayerModel>> players;
    std::vector<Controller4PView*> views;
    for (const KeyCase& c : cases) {
        players.push_back(playingPlayer(c.seat));
        views.push_back(Controller4PView::create(players.back()));
        scene_->addChild(views.back());
    }
    // Each seat in turn presses left, adds right, releases right and releases left, which gives
    // left, right, left and straight. It ends with nothing held, so the next seat starts clean.
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        backend_->injectKeyPressed(cases[i].left);
        step();
        // All four players are checked, so a key that reached another seat as well would show.
        for (std::size_t j = 0; j < 4; ++j) {
            EXPECT_EQ(players[j]->getMoveDirection(), i == j ? DIRECTION_LEFT : DIRECTION_STRAIGHT);
        }
        EXPECT_EQ(views[i]->getLeftSprite()->getOpacity(), 255);
        backend_->injectKeyPressed(cases[i].right);
        step();
        EXPECT_EQ(players[i]->getMoveDirection(), DIRECTION_RIGHT);
        EXPECT_EQ(views[i]->getRightSprite()->getOpacity(), 255);
        backend_->injectKeyReleased(cases[i].right);
        step();
        EXPECT_EQ(players[i]->getMoveDirection(), DIRECTION_LEFT);
        EXPECT_EQ(views[i]->getRightSprite()->getOpacity(), 150);
        backend_->injectKeyReleased(cases[i].left);
        step();
        EXPECT_EQ(players[i]->getMoveDirection(), DIRECTION_STRAIGHT);
        EXPECT_EQ(views[i]->getLeftSprite()->getOpacity(), 150);
    }
}

TEST_F(ControllerViewTest, KeysLightTheTouchButtonsOfTheSideControllers) {
    // Seat two steers with the arrow keys. This view has buttons in place of corner sprites, and a
    // key must light them just as a touch does.
    auto player = playingPlayer(PLAYER_TWO);
    Controller2PView* view = Controller2PView::create(player);
    scene_->addChild(view);
    backend_->injectKeyPressed(KeyCode::Right);
    step();
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_RIGHT);
    EXPECT_EQ(view->getRightButton()->getOpacity(), 255);
    EXPECT_EQ(view->getLeftButton()->getOpacity(), 150);
    backend_->injectKeyReleased(KeyCode::Right);
    step();
    EXPECT_EQ(view->getRightButton()->getOpacity(), 150);
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_STRAIGHT);
}

TEST_F(ControllerViewTest, LosingFocusOrLeavingTheScreenReleasesHeldKeys) {
    auto player = playingPlayer(PLAYER_ONE);
    Controller1PView* view = Controller1PView::create(player);
    scene_->addChild(view);
    backend_->injectKeyPressed(KeyCode::Z);
    // X comes after Z in the same step, so right wins while both are held.
    backend_->injectKeyPressed(KeyCode::X);
    step();
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_RIGHT);
    // The key releases may go to another window once focus is lost. Without dropping both buttons
    // here the player would keep turning.
    backend_->injectFocusLost();
    step();
    EXPECT_FALSE(view->isLeftButtonDown());
    EXPECT_FALSE(view->isRightButtonDown());
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_STRAIGHT);

    // A dialog covers the match while Z is held: its release never reaches the controller.
    backend_->injectKeyPressed(KeyCode::Z);
    step();
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_LEFT);
    // Covering the scene releases the button and dims it at once, without waiting for the key.
    director_->pushScene(engine::Scene::create());
    step();
    EXPECT_FALSE(view->isLeftButtonDown());
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_STRAIGHT);
    EXPECT_EQ(view->getLeftButton()->getOpacity(), 150);
    backend_->injectKeyReleased(KeyCode::Z);
    director_->popScene();
    // Back on the match, nothing is held: the turn from before the dialog must not come back.
    step();
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_STRAIGHT);
}

TEST_F(ControllerViewTest, GamepadsTakeTheHumanSeatsInSeatOrderAndSteerThem) {
    // Seats 4 and 2 are human; seat 4's controller is made first.
    auto fourth = playingPlayer(PLAYER_FOUR);
    auto second = playingPlayer(PLAYER_TWO);
    Controller4PView* fourthView = Controller4PView::create(fourth);
    Controller4PView* secondView = Controller4PView::create(second);
    scene_->addChild(fourthView);
    // Both views are in the scene before a pad appears, so the test can tell seat order from the
    // order of creation.
    scene_->addChild(secondView);

    // Seat 2 gets the pad although its controller was made second; -1 marks a seat without a pad.
    backend_->injectGamepadAdded(7);
    step();
    EXPECT_EQ(secondView->getGamepad(), 7);
    EXPECT_EQ(fourthView->getGamepad(), -1);

    // A pad first heard by its button press takes the next free seat.
    backend_->injectGamepadButtonPressed(3, GamepadButton::DpadRight);
    step();
    EXPECT_EQ(fourthView->getGamepad(), 3);
    // The press that brought the pad its seat also steers; it is not used up by the assignment.
    EXPECT_EQ(fourth->getMoveDirection(), DIRECTION_RIGHT);
    EXPECT_EQ(fourthView->getRightSprite()->getOpacity(), 255);
    EXPECT_EQ(second->getMoveDirection(), DIRECTION_STRAIGHT);

    // Shoulder and d-pad on one side count as one button: up only when both are up.
    backend_->injectGamepadButtonPressed(7, GamepadButton::LeftShoulder);
    backend_->injectGamepadButtonPressed(7, GamepadButton::DpadLeft);
    // The d-pad is still down, so letting go of the shoulder button must not end the turn. Only
    // the d-pad's release below does.
    backend_->injectGamepadButtonReleased(7, GamepadButton::LeftShoulder);
    step();
    EXPECT_EQ(second->getMoveDirection(), DIRECTION_LEFT);
    backend_->injectGamepadButtonReleased(7, GamepadButton::DpadLeft);
    step();
    EXPECT_EQ(second->getMoveDirection(), DIRECTION_STRAIGHT);
    EXPECT_EQ(secondView->getLeftSprite()->getOpacity(), 150);

    // Other buttons and a third pad with no free seat steer nothing.
    backend_->injectGamepadButtonPressed(7, GamepadButton::A);
    // Pads 7 and 3 hold both seats, so pad 9 gets none. Seat 4 still goes right because pad 3 has
    // not let go of its d-pad.
    backend_->injectGamepadButtonPressed(9, GamepadButton::RightShoulder);
    step();
    EXPECT_EQ(second->getMoveDirection(), DIRECTION_STRAIGHT);
    EXPECT_EQ(fourth->getMoveDirection(), DIRECTION_RIGHT);

    // Unplugged: its button is released and its seat is free for the next pad.
    backend_->injectGamepadRemoved(3);
    step();
    EXPECT_EQ(fourth->getMoveDirection(), DIRECTION_STRAIGHT);
    EXPECT_EQ(fourthView->getRightSprite()->getOpacity(), 150);
    EXPECT_EQ(fourthView->getGamepad(), -1);
    // Pad 9 was turned away before and does not take the free seat by itself, as the -1 above
    // shows; its next button press claims it and steers at once.
    backend_->injectGamepadButtonPressed(9, GamepadButton::RightShoulder);
    step();
    EXPECT_EQ(fourthView->getGamepad(), 9);
    EXPECT_EQ(fourth->getMoveDirection(), DIRECTION_RIGHT);
}

TEST_F(ControllerViewTest, ReverseModeSwapsPicturesButLeftStillSendsLeft) {
    auto player = playingPlayer(PLAYER_ONE);
    // Two kinds of view share one player here, since the swap of pictures is tested on both.
    Controller4PView* corner = Controller4PView::create(player);
    Controller2PView* side = Controller2PView::create(player);
    corner->setIsReverse(true);
    side->setIsReverse(true);
    // Corner pictures are 103 wide and lie 104 apart: 0 and 104 are the normal pair, 208 and 312
    // the reversed one. Side pictures lie 78 apart with right before left, so the reversed left is
    // at 234 and the reversed right at 156.
    EXPECT_EQ(corner->getLeftSprite()->getTextureRect(), engine::Rect(208, 0, 103, 103));
    EXPECT_EQ(corner->getRightSprite()->getTextureRect(), engine::Rect(312, 0, 103, 103));
    EXPECT_EQ(side->getLeftButton()->getBackgroundSprite()->getTextureRect(), engine::Rect(234, 1, 77, 77));
    EXPECT_EQ(side->getRightButton()->getBackgroundSprite()->getTextureRect(), engine::Rect(156, 1, 77, 77));
    // Reversing a view changes its looks alone: the left button still sends left, so a view must
    // not be relied on to turn the steering round.
    corner->onButtonDown(true);
    EXPECT_EQ(player->getMoveDirection(), DIRECTION_LEFT);

    // Switching back must restore the first pair of pictures exactly, so the mode can be turned on
    // and off again.
    corner->setIsReverse(false);
    side->setIsReverse(false);
    EXPECT_EQ(corner->getLeftSprite()->getTextureRect(), engine::Rect(0, 0, 103, 103));
    EXPECT_EQ(corner->getRightSprite()->getTextureRect(), engine::Rect(104, 0, 103, 103));
    EXPECT_EQ(side->getLeftButton()->getBackgroundSprite()->getTextureRect(), engine::Rect(78, 1, 77, 77));
    EXPECT_EQ(side->getRightButton()->getBackgroundSprite()->getTextureRect(), engine::Rect(0, 1, 77, 77));
}

}  // namespace
}  // namespace zeltrix
