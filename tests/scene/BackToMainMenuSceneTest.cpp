/*
 * Taps the two buttons of the dialog that asks whether to leave a match, and checks the scene
 * stack, the click sound and the match's start button afterwards. SetUp stacks three scenes, root,
 * match and dialog, and runs a frame before a test taps anything. No takes one scene off the
 * stack, Yes takes two.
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
        match_ = engine::Scene::create();
        startButton_ = StartNewRoundButton::create(&delegate_);
        match_->addChild(startButton_);
        director_->pushScene(match_);
        dialog_ = BackToMainMenuScene::create();
        ASSERT_NE(dialog_, nullptr);
        ASSERT_NE(dialog_->getYesButton(), nullptr);
        ASSERT_NE(dialog_->getNoButton(), nullptr);
        director_->pushScene(dialog_);
        step();
    }

    using SceneTest::tap;
    // This overload would hide the fixture's tap at a point, which is why the using-declaration
    // above brings that one back in. The button's position serves directly as the screen point.
    void tap(engine::ControlButton* button) { tap(button->getPosition()); }

    CountingDelegate delegate_;
    // These raw pointers keep nothing alive. Once Yes has dropped the match and the dialog, the
    // test no longer follows them.
    engine::Scene* match_ = nullptr;
    StartNewRoundButton* startButton_ = nullptr;
    BackToMainMenuScene* dialog_ = nullptr;
};

TEST_F(BackToMainMenuSceneTest, ButtonsSitLeftAndRightBelowTheQuestion) {
    // The offsets count from the middle of the 480 by 320 screen, which puts Yes at (144, 96) and
    // No at (336, 96).
    EXPECT_EQ(dialog_->getYesButton()->getPosition(), engine::Vec2(240 - 96, 160 - 64));
    EXPECT_EQ(dialog_->getNoButton()->getPosition(), engine::Vec2(240 + 96, 160 - 64));
}

TEST_F(BackToMainMenuSceneTest, NoReturnsToTheMatchWithoutStartingOrEndingAnything) {
    tap(dialog_->getNoButton());
    EXPECT_EQ(director_->getRunningScene(), match_);
    EXPECT_EQ(director_->sceneStackSize(), 2u);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"round_pop_click1.wav"});
    // Time runs on before the checks, so that a count-down set off by the return to the match
    // would show in the button or the delegate.
    seconds(5.0f);
    EXPECT_FALSE(startButton_->isCountDownRunning());
    EXPECT_EQ(delegate_.finished, 0);
    EXPECT_EQ(startButton_->getLabel()->getString(), "START");
}

TEST_F(BackToMainMenuSceneTest, YesDropsTheMatchAndReturnsToTheRoot) {
    tap(dialog_->getYesButton());
    EXPECT_EQ(director_->getRunningScene(), scene_);
    // One scene left means that the match went along with the dialog; a plain pop would leave two.
    EXPECT_EQ(director_->sceneStackSize(), 1u);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"round_pop_click1.wav"});
}

}  // namespace
}  // namespace zeltrix
