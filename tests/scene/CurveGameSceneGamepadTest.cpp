#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "model/Curve.h"
#include "model/RandomSeed.h"
#include "model/Section.h"
#include "scene/BackToMainMenuScene.h"
#include "scene/CurveGameScene.h"
#include "scene/ResumeCountdown.h"

namespace zeltrix {
namespace {

using engine::GamepadButton;
using engine::KeyCode;

constexpr CurveGamePlayerType H = PLAYER_TYPE_HUMAN;
constexpr CurveGamePlayerType N = PLAYER_TYPE_NONE;
constexpr int kPad = 4;

// Two human seats, no power-ups, a fixed seed: every run of the same input plays the same.
class CurveGameSceneGamepadTest : public testing::SceneTest {
protected:
    CurveGameScene* open() {
        RandomSeed::seedWith(77);
        auto* match = CurveGameScene::create(H, H, N, N, 5, 5, 5, {});
        EXPECT_NE(match, nullptr);
        director_->pushScene(match);
        step();
        return match;
    }

    void pressPad(GamepadButton button) {
        backend_->injectGamepadButtonPressed(kPad, button);
        backend_->injectGamepadButtonReleased(kPad, button);
        step();
    }

    // Presses the start-round button with the pad and waits out the countdown.
    void startRound(CurveGameScene* match) {
        pressPad(GamepadButton::A);
        seconds(4.2f);
        ASSERT_EQ(match->getGameLogic()->getState(), GAME_STATE_PLAYING);
    }

    static engine::Vec2 head(const CurveGameScene* match, std::size_t player) {
        return match->getPlayers()[player]->playerCurve()->getSections().front()->start();
    }
};

struct SteeringInput {
    std::string name;
    KeyCode leftKey, rightKey;
    bool pad;
    GamepadButton leftButton, rightButton;
};

TEST_F(CurveGameSceneGamepadTest, PadSteersTheFirstHumanSeatExactlyAsItsKeysDo) {
    // One steering script played by seat 1's keys, by the d-pad and by the shoulders; the
    // heads must follow the same paths frame by frame.
    const std::vector<SteeringInput> inputs = {
        {"keys", KeyCode::Z, KeyCode::X, false, {}, {}},
        {"d-pad", {}, {}, true, GamepadButton::DpadLeft, GamepadButton::DpadRight},
        {"shoulders", {}, {}, true, GamepadButton::LeftShoulder, GamepadButton::RightShoulder},
    };
    struct Step {
        bool press, isLeft;
        int frames;
    };
    const std::vector<Step> script = {{true, true, 30},  {true, false, 15}, {false, false, 15},
                                      {false, true, 15}, {true, false, 20}, {false, false, 10}};

    std::vector<std::vector<engine::Vec2>> paths;
    for (const SteeringInput& input : inputs) {
        SCOPED_TRACE(input.name);
        CurveGameScene* match = open();
        startRound(match);
        std::vector<engine::Vec2> path;
        for (const Step& s : script) {
            if (input.pad) {
                const GamepadButton b = s.isLeft ? input.leftButton : input.rightButton;
                s.press ? backend_->injectGamepadButtonPressed(kPad, b)
                        : backend_->injectGamepadButtonReleased(kPad, b);
            } else {
                const KeyCode k = s.isLeft ? input.leftKey : input.rightKey;
                s.press ? backend_->injectKeyPressed(k) : backend_->injectKeyReleased(k);
            }
            for (int f = 0; f < s.frames; ++f) {
                step();
                path.push_back(head(match, 0));
            }
        }
        ASSERT_TRUE(match->getPlayers()[0]->isPlaying());
        // The second seat was left alone: it ran straight.
        EXPECT_EQ(match->getPlayers()[1]->getMoveDirection(), DIRECTION_STRAIGHT);
        paths.push_back(path);
        director_->popScene();
        step();
    }
    // The left turn of the script bent the path: a head that ran straight would prove nothing.
    const std::vector<engine::Vec2>& keys = paths[0];
    const engine::Vec2 before = keys[1] - keys[0], after = keys[30] - keys[29];
    EXPECT_GT(std::atan2(before.cross(after), before.dot(after)), 1.0f);
    for (std::size_t i = 1; i < paths.size(); ++i) {
        ASSERT_EQ(paths[i].size(), paths[0].size());
        for (std::size_t f = 0; f < paths[0].size(); ++f) {
            ASSERT_NEAR(paths[i][f].x, paths[0][f].x, 1e-4f) << inputs[i].name << " frame " << f;
            ASSERT_NEAR(paths[i][f].y, paths[0][f].y, 1e-4f) << inputs[i].name << " frame " << f;
        }
    }
}

TEST_F(CurveGameSceneGamepadTest, AOrStartPressesTheStartButtonOnlyWhileItIsTouchable) {
    for (GamepadButton button : {GamepadButton::A, GamepadButton::Start}) {
        SCOPED_TRACE(static_cast<int>(button));
        CurveGameScene* match = open();
        StartNewRoundButton* start = match->getStartNewRoundButton();
        // Held, nothing yet: the press completes on release, as a touch does.
        backend_->injectGamepadButtonPressed(kPad, button);
        step();
        EXPECT_FALSE(start->isCountDownRunning());
        backend_->injectGamepadButtonReleased(kPad, button);
        step();
        EXPECT_TRUE(start->isCountDownRunning());
        EXPECT_EQ(start->getLabel()->getString(), "3");
        EXPECT_FALSE(match->getBackButton()->isEnabled());

        // A second press during the countdown and one during the round change nothing.
        const auto effects = playedEffects().size();
        seconds(0.5f);
        pressPad(button);
        EXPECT_EQ(playedEffects().size(), effects);
        EXPECT_EQ(start->getLabel()->getString(), "3");
        seconds(4.0f);
        ASSERT_EQ(match->getGameLogic()->getState(), GAME_STATE_PLAYING);
        pressPad(button);
        EXPECT_EQ(match->getGameLogic()->getState(), GAME_STATE_PLAYING);
        EXPECT_FALSE(start->isCountDownRunning());
        director_->popScene();
        step();
    }
}

TEST_F(CurveGameSceneGamepadTest, BOrBackOpensTheLeaveDialogAndThereAnswersNo) {
    for (GamepadButton button : {GamepadButton::B, GamepadButton::Back}) {
        SCOPED_TRACE(static_cast<int>(button));
        CurveGameScene* match = open();
        startRound(match);
        const std::size_t effects = playedEffects().size();
        pressPad(button);
        seconds(0.5f);
        auto* dialog = dynamic_cast<BackToMainMenuScene*>(director_->getRunningScene());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(director_->sceneStackSize(), 3u);
        ASSERT_EQ(playedEffects().size(), effects + 1);
        EXPECT_EQ(playedEffects().back(), "round_pop_click1.wav");

        // The round stands still under the dialog; the d-pad moves the focus off no and
        // back, and A answers what it is on: no.
        const engine::Vec2 stopped = head(match, 0);
        pressPad(GamepadButton::DpadLeft);
        pressPad(GamepadButton::DpadRight);
        seconds(0.5f);
        EXPECT_EQ(director_->getRunningScene(), dialog);
        EXPECT_EQ(head(match, 0), stopped);
        pressPad(GamepadButton::A);
        seconds(0.5f);
        EXPECT_EQ(director_->getRunningScene(), match);

        pressPad(button);
        seconds(0.5f);
        ASSERT_NE(dynamic_cast<BackToMainMenuScene*>(director_->getRunningScene()), nullptr);
        pressPad(button);
        seconds(0.5f);
        EXPECT_EQ(director_->getRunningScene(), match);
        EXPECT_EQ(director_->sceneStackSize(), 2u);
        // Two questions and two answers click; the resume countdowns sound in between.
        const std::vector<std::string> played = playedEffects();
        EXPECT_EQ(std::count(played.begin() + static_cast<std::ptrdiff_t>(effects), played.end(),
                             "round_pop_click1.wav"),
                  4);
        EXPECT_EQ(match->getGameLogic()->getState(), GAME_STATE_PLAYING);
        seconds(ResumeCountdown::kFirst * ResumeCountdown::kStepSeconds);  // the resume countdown
        EXPECT_GT(head(match, 0).distance(stopped), 5.0f);
        director_->popScene();
        step();
    }
}

TEST_F(CurveGameSceneGamepadTest, UnpluggingOrLosingFocusMidTurnStopsTheTurn) {
    struct Case {
        std::string name;
        bool unplug;
    };
    for (const Case& c : {Case{"unplugged", true}, Case{"focus lost", false}}) {
        SCOPED_TRACE(c.name);
        CurveGameScene* match = open();
        startRound(match);
        const boost::shared_ptr<PlayerModel>& player = match->getPlayers()[0];
        ControllerView* controller = match->getControllers()[0];
        backend_->injectGamepadButtonPressed(kPad, GamepadButton::LeftShoulder);
        seconds(0.3f);
        ASSERT_EQ(player->getMoveDirection(), DIRECTION_LEFT);
        ASSERT_EQ(controller->getGamepad(), kPad);

        c.unplug ? backend_->injectGamepadRemoved(kPad) : backend_->injectFocusLost();
        step();
        EXPECT_EQ(player->getMoveDirection(), DIRECTION_STRAIGHT);
        EXPECT_FALSE(controller->isLeftButtonDown());
        // Unplugged, the pad gave its seat up; after focus loss it keeps it.
        EXPECT_EQ(controller->getGamepad(), c.unplug ? -1 : kPad);
        const engine::Vec2 a = head(match, 0);
        seconds(0.2f);
        const engine::Vec2 b = head(match, 0);
        seconds(0.2f);
        const engine::Vec2 d = head(match, 0);
        if (c.unplug) {
            // The head now runs straight: three samples on one line.
            EXPECT_GT(b.distance(a), 1.0f);
            EXPECT_NEAR((b - a).cross(d - a), 0.0f, 0.05f);
        } else {
            // The leave dialog covers the round, which stands still.
            EXPECT_NE(dynamic_cast<BackToMainMenuScene*>(director_->getRunningScene()), nullptr);
            EXPECT_EQ(b, d);
            director_->popScene();
            step();
        }
        director_->popScene();
        step();
    }
}

// A seat steered by its key and its pad at once turns while either still holds the side.
TEST_F(CurveGameSceneGamepadTest, KeyAndPadOnOneSideTurnUntilTheLastLetsGo) {
    struct Case {
        std::string name;
        bool keyLetGoFirst;
    };
    for (const Case& c : {Case{"key first", true}, Case{"pad first", false}}) {
        SCOPED_TRACE(c.name);
        CurveGameScene* match = open();
        startRound(match);
        const boost::shared_ptr<PlayerModel>& player = match->getPlayers()[0];
        ControllerView* controller = match->getControllers()[0];
        backend_->injectKeyPressed(KeyCode::Z);
        backend_->injectGamepadButtonPressed(kPad, GamepadButton::DpadLeft);
        step();
        ASSERT_EQ(controller->getGamepad(), kPad);
        ASSERT_EQ(player->getMoveDirection(), DIRECTION_LEFT);

        c.keyLetGoFirst ? backend_->injectKeyReleased(KeyCode::Z)
                        : backend_->injectGamepadButtonReleased(kPad, GamepadButton::DpadLeft);
        step();
        EXPECT_EQ(player->getMoveDirection(), DIRECTION_LEFT);
        EXPECT_TRUE(controller->isLeftButtonDown());

        c.keyLetGoFirst ? backend_->injectGamepadButtonReleased(kPad, GamepadButton::DpadLeft)
                        : backend_->injectKeyReleased(KeyCode::Z);
        step();
        EXPECT_EQ(player->getMoveDirection(), DIRECTION_STRAIGHT);
        EXPECT_FALSE(controller->isLeftButtonDown());
        director_->popScene();
        step();
    }
}

// Buttons and keys still held when the window loses focus or the pad goes are let go of,
// but those releases are nobody's press: no round starts and no dialog opens.
TEST_F(CurveGameSceneGamepadTest, ReleasesAtFocusLossOrUnplugFireNoAction) {
    struct Case {
        std::string name;
        bool unplug;
        GamepadButton button;
        bool key;
        KeyCode keyCode;
    };
    const Case cases[] = {
        {"A at focus loss", false, GamepadButton::A, false, {}},
        {"Start unplugged", true, GamepadButton::Start, false, {}},
        {"B at focus loss", false, GamepadButton::B, false, {}},
        {"Back unplugged", true, GamepadButton::Back, false, {}},
        {"Enter at focus loss", false, {}, true, KeyCode::Enter},
        {"Escape at focus loss", false, {}, true, KeyCode::Escape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveGameScene* match = open();
        c.key ? backend_->injectKeyPressed(c.keyCode) : backend_->injectGamepadButtonPressed(kPad, c.button);
        step();
        c.unplug ? backend_->injectGamepadRemoved(kPad) : backend_->injectFocusLost();
        seconds(0.5f);
        EXPECT_EQ(director_->getRunningScene(), match);
        EXPECT_FALSE(match->getStartNewRoundButton()->isCountDownRunning());
        director_->popScene();
        step();
    }
}

// Two back presses in one frame: one dialog. Two answers in one frame: one answer, so a
// double "no" does not leave the match without a "yes".
TEST_F(CurveGameSceneGamepadTest, TwoBackPressesInOneFrameCountOnce) {
    CurveGameScene* match = open();
    startRound(match);
    backend_->injectGamepadButtonReleased(kPad, GamepadButton::B);
    backend_->injectKeyReleased(KeyCode::Escape);
    seconds(0.5f);
    ASSERT_NE(dynamic_cast<BackToMainMenuScene*>(director_->getRunningScene()), nullptr);
    EXPECT_EQ(director_->sceneStackSize(), 3u);

    backend_->injectGamepadButtonReleased(kPad, GamepadButton::B);
    backend_->injectGamepadButtonReleased(kPad, GamepadButton::Back);
    seconds(0.5f);
    EXPECT_EQ(director_->getRunningScene(), match);
    EXPECT_EQ(director_->sceneStackSize(), 2u);
    director_->popScene();
    step();
}

}  // namespace
}  // namespace zeltrix
