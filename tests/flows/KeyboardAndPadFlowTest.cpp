/*
 * Plays the whole application from launch to quitting, through the privacy question, the title,
 * the options, a match, a rematch and the way back to the title. Input is injected into the
 * backend and takes effect as step() advances frames, while wait() gives scene changes the time
 * they need. After each change running() fetches the new scene by its type, so a wrong scene shows
 * up as null. The title pointer is kept throughout, because coming back must lead to the same
 * object with its seats unchanged. The second test repeats the route with two gamepads and crosses
 * pads and seats.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/InlinePlanning.h"
#include "menus/AppDelegate.h"
#include "menus/BubbleSlotView.h"
#include "menus/DataPrivacyScene.h"
#include "menus/GameOptionsFocus.h"
#include "menus/GameOptionsScene.h"
#include "menus/MenusTestSupport.h"
#include "menus/TitleSceneMobile.h"
#include "menus/TitleSeatControls.h"
#include "model/RandomSeed.h"
#include "platform/engine/Application.h"
#include "platform/engine/FocusGroup.h"
#include "scene/BackToMainMenuScene.h"
#include "scene/CurveGameScene.h"
#include "scene/GamepadSeats.h"

namespace zeltrix {
namespace {

using engine::GamepadButton;
using engine::KeyCode;

// A new player's first start played without a mouse: once with the keyboard only, once
// with gamepads only. Every step goes through injected key or pad events.
class KeyboardAndPadFlowTest : public testing::MenusTest {
protected:
    testing::InlinePlanning planning_;

    void SetUp() override {
        MenusTest::SetUp();
        // Settings, search paths, the focus ring, pad seats and the random seed are shared by the
        // whole process. They are put into a known state before launch(), so that nothing from an
        // earlier test reaches the first scene.
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FocusGroup::resetRingShown();
        GamepadSeats::clear();
        RandomSeed::seedWith(5);
        registerAdStandIn(ads_);
        app_ = std::make_unique<AppDelegate>(ZELTRIX_TEST_RESOURCES);
        // The application refers to *app_, so app_ is created first and, in TearDown, released
        // last.
        host_ = std::make_unique<engine::Application>(*app_, *backend_);
        ASSERT_TRUE(host_->launch());
    }
    void TearDown() override {
        host_.reset();
        app_.reset();
        GamepadSeats::clear();
        MenusTest::TearDown();
    }

    // Gives null when the scene on show is of another type, so callers assert the result before
    // using it.
    template <class T>
    T* running() const {
        return dynamic_cast<T*>(director_->getRunningScene());
    }
    // A frame passes after the press and another after the release, so the game sees both, and
    // repeated presses stay separate.
    void key(KeyCode k, int times = 1) {
        for (int i = 0; i < times; ++i) {
            backend_->injectKeyPressed(k);
            step();
            backend_->injectKeyReleased(k);
            step();
        }
    }
    // Shift stays down for the whole Tab press and is released only afterwards, so both frames of
    // Tab see it held.
    void shiftTab() {
        backend_->injectKeyPressed(KeyCode::LeftShift);
        key(KeyCode::Tab);
        backend_->injectKeyReleased(KeyCode::LeftShift);
        step();
    }
    void pad(int gamepad, GamepadButton b, int times = 1) {
        for (int i = 0; i < times; ++i) {
            backend_->injectGamepadButtonPressed(gamepad, b);
            step();
            backend_->injectGamepadButtonReleased(gamepad, b);
            step();
        }
    }
    static std::vector<CurveGamePlayerType> seats(const TitleSceneMobile& title) {
        std::vector<CurveGamePlayerType> types;
        for (unsigned slot = 0; slot < 4; ++slot) {
            types.push_back(title.getSeatType(slot));
        }
        return types;
    }
    static engine::Node* focusedOn(const engine::FocusGroup* focus) { return focus->getFocusedNode(); }
    static std::vector<PlayerNumber> seatsOf(const CurveGameScene& match) {
        std::vector<PlayerNumber> numbers;
        for (const auto& player : match.getPlayers()) {
            numbers.push_back(player->getPlayerNumber());
        }
        return numbers;
    }
    // Plays rounds, confirming each start with `confirm`, until the winner is shown and the
    // start-round button takes presses again.
    void playToWinner(CurveGameScene* match, const std::function<void()>& confirm) {
        // 36000 frames are ten minutes at 60 frames a second. Frames that confirm() uses itself
        // are not counted.
        for (int frame = 0; frame < 60 * 600; ++frame) {
            if (match->isStartNewRoundButtonTouchable()) {
                if (match->getGameLogic()->getState() == GAME_STATE_FINISHED) {
                    return;
                }
                confirm();
            }
            step();
        }
        // FAIL returns from this helper only, and the calling test carries on, so its next
        // assertion has to stop it.
        FAIL() << "no winner within ten minutes of play";
    }

    // Declared before app_ and host_, so it outlives them, and it collects the consent answers
    // that the tests read.
    AdStandIn ads_;
    std::unique_ptr<AppDelegate> app_;
    std::unique_ptr<engine::Application> host_;
};

TEST_F(KeyboardAndPadFlowTest, AWholeFirstStartByKeyboardOnly) {
    // Long enough for the first scene to give way to the privacy question.
    wait(4.1f);
    auto* privacy = running<DataPrivacyScene>();
    ASSERT_NE(privacy, nullptr);
    wait(1.5f);
    EXPECT_EQ(focusedOn(privacy->getFocus()), privacy->getRandomAdsButton()) << "the safe answer first";
    // Left and Right go away from the first answer and back to it, so Enter gives that answer,
    // recorded below as a single false.
    key(KeyCode::Left);
    EXPECT_EQ(focusedOn(privacy->getFocus()), privacy->getMoreInfoButton());
    key(KeyCode::Right);
    key(KeyCode::Enter);
    wait(0.6f);
    auto* title = running<TitleSceneMobile>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(ads_.consents, std::vector<bool>{false});

    wait(1.2f);
    ASSERT_NE(title->getSeatControls(), nullptr);
    EXPECT_NE(title->getSeatControls()->getHintLabel()->getString().find("Drag a bubble into a seat"),
              std::string::npos);
    // Takes the effects played so far out of the way, so the comparison below sees just those
    // caused by the two keys.
    playedEffects();
    key(KeyCode::X);     // seat 1's right key
    key(KeyCode::Left);  // seat 2's left key, not a focus move
    wait(0.4f);
    EXPECT_EQ(playedEffects(),
              (std::vector<std::string>{"button-sound.wav", "button-sound.wav", "start-button-appears.wav"}))
        << "a seat joined by keys sounds as a drag does, and the start button appears with the second";
    engine::FocusGroup* focus = title->getSeatControls()->getFocus();
    // The second Tab reaches slot 2, the third seat, because the first two were taken with their
    // own keys.
    key(KeyCode::Tab, 2);
    EXPECT_EQ(focusedOn(focus), title->getBubbleSlotBar()->getSlotView(2));
    key(KeyCode::Enter, 3);  // empty, human, easy CPU, hard CPU
    shiftTab();
    EXPECT_EQ(focusedOn(focus), title->getBubbleSlotBar()->getSlotView(1));
    key(KeyCode::Tab);
    // The seat stood at hard CPU, so one Enter empties it and the next makes it human. Passing
    // over slot 1 in between must not change that seat, as the comparison shows.
    key(KeyCode::Enter, 2);  // around: empty, human
    wait(0.4f);
    EXPECT_EQ(seats(*title), (std::vector<CurveGamePlayerType>{PLAYER_TYPE_HUMAN, PLAYER_TYPE_HUMAN,
                                                               PLAYER_TYPE_HUMAN, PLAYER_TYPE_NONE}));
    // Two more from human: easy CPU, then hard CPU.
    key(KeyCode::Enter, 2);
    EXPECT_EQ(seats(*title)[2], PLAYER_TYPE_HARD_CPU);
    // The first Tab stops at the remaining slot 3, the second at the start button.
    key(KeyCode::Tab, 2);
    EXPECT_EQ(focusedOn(focus), title->getBubbleSlotBar()->getStartButton());
    key(KeyCode::Enter);
    wait(0.5f);

    auto* options = running<GameOptionsScene>();
    ASSERT_NE(options, nullptr);
    engine::FocusGroup* optionsFocus = options->getKeyboardFocus()->getFocus();
    EXPECT_EQ(focusedOn(optionsFocus), options->getPointsStepper());
    key(KeyCode::Left, 9);  // 10 down to 1
    // One step up from the lowest value gives the 2 that the setup below expects for the points.
    key(KeyCode::Right);
    key(KeyCode::Down);
    key(KeyCode::Right);
    key(KeyCode::Tab, 7);  // radius, then the six power-ups to Freedom
    step();
    EXPECT_EQ(focusedOn(optionsFocus), options->getPowerUpButton(POWER_UP_BREAK_THROUGH_WALLS));
    EXPECT_EQ(options->getKeyboardFocus()->getHintLabel()->getString(),
              GameOptionsPowerUpButton::descriptionForKind(POWER_UP_BREAK_THROUGH_WALLS));
    // Switches the focused power-up off, which leaves 0 to 4 in the setup.
    key(KeyCode::Space);
    EXPECT_TRUE(testing::sameSetup(options->matchSetup(), {{PLAYER_TYPE_HUMAN, PLAYER_TYPE_HUMAN,
                                                            PLAYER_TYPE_HARD_CPU, PLAYER_TYPE_NONE},
                                                           2,
                                                           6,
                                                           5,
                                                           {0, 1, 2, 3, 4}}));
    key(KeyCode::Down);
    EXPECT_EQ(focusedOn(optionsFocus), options->getStartButton());
    key(KeyCode::Enter);
    wait(0.5f);

    auto* match = running<CurveGameScene>();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(seatsOf(*match), (std::vector<PlayerNumber>{PLAYER_ONE, PLAYER_TWO, PLAYER_THREE}));
    // Seat 1 steers with its keys while the round runs.
    key(KeyCode::Enter);
    wait(4.1f);
    ASSERT_EQ(match->getGameLogic()->getState(), GAME_STATE_PLAYING);
    // Injected directly instead of through key(), which would have released the key before the
    // direction could be read.
    backend_->injectKeyPressed(KeyCode::Z);
    step();
    EXPECT_EQ(match->getPlayers()[0]->getMoveDirection(), DIRECTION_LEFT);
    backend_->injectKeyReleased(KeyCode::Z);
    playToWinner(match, [this] { key(KeyCode::Enter); });
    ASSERT_NE(match->getWinnerBanner(), nullptr);
    // Copied now, because the match may be gone once the rematch has replaced it.
    const std::vector<PlayerNumber> matchSeats = seatsOf(*match);

    // playToWinner() returned with the button taking presses again, so this Enter starts the
    // rematch.
    key(KeyCode::Enter);
    wait(0.3f);
    auto* rematch = running<CurveGameScene>();
    ASSERT_NE(rematch, nullptr);
    EXPECT_EQ(seatsOf(*rematch), matchSeats);

    key(KeyCode::Escape);
    wait(0.5f);
    auto* dialog = running<BackToMainMenuScene>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(focusedOn(dialog->getFocus()), dialog->getNoButton()) << "the safe answer first";
    key(KeyCode::Left);
    EXPECT_EQ(focusedOn(dialog->getFocus()), dialog->getYesButton());
    key(KeyCode::Enter);
    wait(0.5f);
    // Compares addresses: the title from before the match is shown again, not a new one.
    ASSERT_EQ(running<TitleSceneMobile>(), title);
    EXPECT_EQ(seats(*title)[2], PLAYER_TYPE_HARD_CPU) << "the seats as they were";

    key(KeyCode::Escape);
    EXPECT_TRUE(director_->isEnding()) << "Escape on the title quits";
}

TEST_F(KeyboardAndPadFlowTest, AWholeFirstStartByGamepadsOnly) {
    backend_->injectGamepadAdded(0);
    backend_->injectGamepadAdded(1);
    wait(4.1f);
    auto* privacy = running<DataPrivacyScene>();
    ASSERT_NE(privacy, nullptr);
    wait(1.5f);
    pad(0, GamepadButton::A);
    wait(0.6f);
    auto* title = running<TitleSceneMobile>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(ads_.consents, std::vector<bool>{false});

    wait(1.2f);
    // Pad 1 joins before pad 0, so pad and seat numbers differ. A seat given by pad number instead
    // of by order of joining would fail the checks below.
    pad(1, GamepadButton::A);  // the first empty seat: seat 1
    pad(0, GamepadButton::A);  // then seat 2
    EXPECT_EQ(GamepadSeats::seatOf(1), PLAYER_ONE);
    EXPECT_EQ(GamepadSeats::seatOf(0), PLAYER_TWO);
    engine::FocusGroup* focus = title->getSeatControls()->getFocus();
    pad(0, GamepadButton::DpadDown, 2);
    EXPECT_EQ(focusedOn(focus), title->getBubbleSlotBar()->getSlotView(2));
    pad(0, GamepadButton::DpadRight, 2);  // empty, human, easy
    pad(0, GamepadButton::DpadLeft);      // back to human
    pad(0, GamepadButton::A);             // seated pads' A works the focus: easy
    wait(0.4f);
    EXPECT_EQ(seats(*title), (std::vector<CurveGamePlayerType>{PLAYER_TYPE_HUMAN, PLAYER_TYPE_HUMAN,
                                                               PLAYER_TYPE_EASY_CPU, PLAYER_TYPE_NONE}));
    pad(1, GamepadButton::DpadUp);
    // From slot 1 the three presses pass slots 2 and 3 and end on the start button. Pad 1 moves
    // the same focus that pad 0 moved before.
    pad(1, GamepadButton::DpadDown, 3);
    EXPECT_EQ(focusedOn(focus), title->getBubbleSlotBar()->getStartButton());
    pad(1, GamepadButton::A);
    wait(0.5f);

    auto* options = running<GameOptionsScene>();
    ASSERT_NE(options, nullptr);
    engine::FocusGroup* optionsFocus = options->getKeyboardFocus()->getFocus();
    // Eight steps down from 10 give 2 directly.
    pad(0, GamepadButton::DpadLeft, 8);
    pad(0, GamepadButton::DpadDown);
    pad(0, GamepadButton::DpadRight);
    // The first press goes to the radius and the second to the back button. Right and Up then lead
    // to the last power-up from below.
    pad(0, GamepadButton::DpadDown, 2);
    EXPECT_EQ(focusedOn(optionsFocus), options->getBackButton());
    pad(0, GamepadButton::DpadRight);
    pad(0, GamepadButton::DpadUp);
    EXPECT_EQ(focusedOn(optionsFocus), options->getPowerUpButton(POWER_UP_BREAK_THROUGH_WALLS));
    pad(0, GamepadButton::A);
    EXPECT_TRUE(testing::sameSetup(options->matchSetup(), {{PLAYER_TYPE_HUMAN, PLAYER_TYPE_HUMAN,
                                                            PLAYER_TYPE_EASY_CPU, PLAYER_TYPE_NONE},
                                                           2,
                                                           6,
                                                           5,
                                                           {0, 1, 2, 3, 4}}));
    pad(0, GamepadButton::DpadDown);
    pad(0, GamepadButton::A);
    wait(0.5f);

    auto* match = running<CurveGameScene>();
    ASSERT_NE(match, nullptr);
    std::vector<std::string> hints;
    // Two labels for three seats: the CPU seat has no keys to show.
    for (const auto& label : match->getSeatKeysHint()->getSeatLabels()) {
        hints.push_back(label->getString());
    }
    EXPECT_EQ(hints, (std::vector<std::string>{"pad", "pad"}));
    // Each pad steers the seat it took on the title.
    pad(1, GamepadButton::A);
    wait(4.1f);
    ASSERT_EQ(match->getGameLogic()->getState(), GAME_STATE_PLAYING);
    // Both pads press within one frame, and each must turn its own player: pad 1 the first, pad 0
    // the second.
    backend_->injectGamepadButtonPressed(1, GamepadButton::LeftShoulder);
    backend_->injectGamepadButtonPressed(0, GamepadButton::RightShoulder);
    step();
    EXPECT_EQ(match->getPlayers()[0]->getMoveDirection(), DIRECTION_LEFT);
    EXPECT_EQ(match->getPlayers()[1]->getMoveDirection(), DIRECTION_RIGHT);
    backend_->injectGamepadButtonReleased(1, GamepadButton::LeftShoulder);
    backend_->injectGamepadButtonReleased(0, GamepadButton::RightShoulder);
    // Pad 0 confirms the rounds here although pad 1 started the first, so either seated pad can do
    // it.
    playToWinner(match, [this] { pad(0, GamepadButton::A); });

    pad(1, GamepadButton::A);
    wait(0.3f);
    auto* rematch = running<CurveGameScene>();
    ASSERT_NE(rematch, nullptr);
    // The rematch is a scene of its own, so a press that changed nothing would be caught here.
    EXPECT_NE(rematch, match);

    pad(0, GamepadButton::B);
    wait(0.5f);
    auto* dialog = running<BackToMainMenuScene>();
    ASSERT_NE(dialog, nullptr);
    // Left moves from the answer that stays in the match to the one that leaves it, as in the
    // keyboard run.
    pad(0, GamepadButton::DpadLeft);
    pad(0, GamepadButton::A);
    wait(0.5f);
    ASSERT_EQ(running<TitleSceneMobile>(), title);

    pad(1, GamepadButton::B);
    EXPECT_TRUE(director_->isEnding()) << "B on the title quits";
}

}  // namespace
}  // namespace zeltrix
