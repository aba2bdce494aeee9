/*
 * Pushes a yes/no dialog over a running match and checks where each answer leads on the director's
 * scene stack. The stack is root, match and dialog when a test begins: No takes off one scene, Yes
 * takes off two. Both answers play the same click sound.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "scene/BackToMainMenuScene.h"
#include "scene/StartNewRoundButton.h"

namespace zeltrix {
namespace {

using CountingDelegate = testing::CountingStartRoundDelegate;

// The fixture's scene is the root (the title); a match scene with a start-round button
// lies on it, and the dialog is pushed over the match.
class BackToMainMenuSceneTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        match = engine::Scene::create();
        startButton = StartNewRoundButton::create(&delegate);
        match->addChild(startButton);
        director->pushScene(match);
        dialog = BackToMainMenuScene::create();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getYesButton(), nullptr);
        ASSERT_NE(dialog->getNoButton(), nullptr);
        director->pushScene(dialog);
        step();
    }

    using SceneTest::tap;
    // The using-declaration above is needed: without it this overload would hide the fixture's
    // tap, and the call with a position inside would not compile.
    void tap(engine::ControlButton* button) { tap(button->getPosition()); }

    CountingDelegate delegate;
    engine::Scene* match = nullptr;
    StartNewRoundButton* startButton = nullptr;
    BackToMainMenuScene* dialog = nullptr;
};

TEST_F(BackToMainMenuSceneTest, ButtonsSitLeftAndRightBelowTheQuestion) {
    // The middle of the 480 by 320 screen is (240, 160), so the buttons belong at (144, 96) and
    // (336, 96).
    EXPECT_EQ(dialog->getYesButton()->getPosition(), engine::Vec2(240 - 96, 160 - 64));
    EXPECT_EQ(dialog->getNoButton()->getPosition(), engine::Vec2(240 + 96, 160 - 64));
}

TEST_F(BackToMainMenuSceneTest, NoReturnsToTheMatchWithoutStartingOrEndingAnything) {
    tap(dialog->getNoButton());
    EXPECT_EQ(director->getRunningScene(), match);
    // The root and the match remain.
    EXPECT_EQ(director->sceneStackSize(), 2u);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"round_pop_click1.wav"});
    // Time for a countdown started by mistake to show itself or run out before the checks below.
    seconds(5.0f);
    EXPECT_FALSE(startButton->isCountDownRunning());
    EXPECT_EQ(delegate.finished, 0);
    EXPECT_EQ(startButton->getLabel()->getString(), "START");
}

TEST_F(BackToMainMenuSceneTest, YesDropsTheMatchAndReturnsToTheRoot) {
    tap(dialog->getYesButton());
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_EQ(director->sceneStackSize(), 1u);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"round_pop_click1.wav"});
}

}  // namespace
}  // namespace zeltrix
