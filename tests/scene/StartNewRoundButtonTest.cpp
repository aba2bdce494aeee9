/*
 * Checks the round start button: how its opacity enables the control, how tint and opacity reach
 * its parts, and how the countdown runs through text, sounds and the final call to its delegate.
 * The button is attached to a live scene, so its actions advance with the frames a test steps.
 * Times are sampled just before and just after a change is due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "platform/engine/ActionInterval.h"
#include "scene/StartNewRoundButton.h"

namespace zeltrix {
namespace {

using CountingDelegate = testing::CountingStartRoundDelegate;

class StartNewRoundButtonTest : public testing::SceneTest {
protected:
    // A fatal failure here keeps the test body from running, so the tests use the button and its
    // parts without null checks. The delegate is a fixture member, so the address given to the
    // button outlives TearDown.
    void SetUp() override {
        SceneTest::SetUp();
        button_ = StartNewRoundButton::create(&delegate_);
        ASSERT_NE(button_, nullptr);
        ASSERT_NE(button_->getButton(), nullptr);
        ASSERT_NE(button_->getGlow(), nullptr);
        ASSERT_NE(button_->getLabel(), nullptr);
        scene_->addChild(button_);
    }

    CountingDelegate delegate_;
    StartNewRoundButton* button_ = nullptr;
};

TEST_F(StartNewRoundButtonTest, ControlIsEnabledOnlyAboveOpacity250AndChildrenTakeTheOpacityOnce) {
    // 250 and 251 sit on either side of the limit, and 128 after 255 shows that the control is
    // disabled again. At 128, opacity applied twice would display about 64.
    const std::vector<std::pair<int, bool>> cases = {
        {0, false}, {250, false}, {251, true}, {255, true}, {128, false}};
    for (const auto& [opacity, enabled] : cases) {
        button_->setOpacity(static_cast<std::uint8_t>(opacity));
        EXPECT_EQ(button_->getButton()->isEnabled(), enabled) << opacity;
        EXPECT_EQ(button_->getOpacity(), opacity);
        EXPECT_EQ(button_->getButton()->getOpacity(), opacity);
        // Not multiplied by the node's own opacity a second time.
        EXPECT_EQ(button_->getLabel()->getDisplayedOpacity(), opacity);
        EXPECT_EQ(button_->getGlow()->getDisplayedOpacity(), opacity);
    }
}

TEST_F(StartNewRoundButtonTest, FadeInEnablesTheControlOnlyWhenFullyShown) {
    button_->setOpacity(0);
    button_->runAction(engine::FadeIn::create(0.3f));
    bool enabledBeforeEnd = false;
    // The fade lasts 0.3 s, or 18 frames, so 17 frames stop short of its end; the two frames after
    // the loop carry it past.
    for (int frame = 0; frame < 17; ++frame) {
        step();
        if (button_->getOpacity() <= 250) {
            enabledBeforeEnd |= button_->getButton()->isEnabled();
        }
    }
    EXPECT_FALSE(enabledBeforeEnd);
    step(2);
    EXPECT_EQ(button_->getOpacity(), 255);
    EXPECT_TRUE(button_->getButton()->isEnabled());

    button_->runAction(engine::FadeOut::create(0.3f));
    // At an even pace one frame of the fade out takes about 14 levels, 255 to 241, which is
    // already below the limit.
    step();
    EXPECT_LE(button_->getOpacity(), 250);
    EXPECT_FALSE(button_->getButton()->isEnabled());
}

TEST_F(StartNewRoundButtonTest, TintColoursGlowAndButtonButLeavesTheTextBlack) {
    // The glow animation changes the glow's colour by itself, so it has to stop before the tint
    // can be compared exactly.
    button_->stopGlowAnimation();
    button_->setColor(engine::Color3B(255, 0, 255));
    EXPECT_EQ(button_->getColor(), engine::Color3B(255, 0, 255));
    EXPECT_EQ(button_->getButton()->getColor(), engine::Color3B(255, 0, 255));
    EXPECT_EQ(button_->getGlow()->getColor(), engine::Color3B(255, 0, 255));
    EXPECT_EQ(button_->getLabel()->getColor(), engine::Color3B::black());
    EXPECT_EQ(button_->getLabel()->getDisplayedColor(), engine::Color3B::black());
}

TEST_F(StartNewRoundButtonTest, CountdownShowsThreeTwoOneGoWithSoundsThenTellsTheDelegate) {
    EXPECT_EQ(button_->getLabel()->getString(), "START");
    EXPECT_EQ(button_->getLabel()->getFontSize(), 15.0f);
    // The scene scales and fades the node meanwhile; the countdown keeps its own pace.
    button_->runAction(
        engine::Spawn::create(engine::ScaleTo::create(0.3f, 1.5f), engine::FadeOut::create(0.3f)));
    // The countdown runs on the same node as the scale and fade above; neither may stop or slow
    // the other, which the times below and the final scale of 1.5 confirm.
    button_->startCountDown();
    step();
    EXPECT_TRUE(button_->isCountDownRunning());
    EXPECT_EQ(button_->getLabel()->getString(), "3");
    EXPECT_EQ(button_->getLabel()->getFontSize(), 40.0f);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"countdown.wav"});

    // A restart would play the first sound again, and the count at 0.9 s would be 2 instead of 1.
    button_->startCountDown();  // ignored while counting
    struct Mark {
        float at;
        const char* text;
        std::size_t sounds;
    };
    const Mark marks[] = {{0.9f, "3", 1}, {1.1f, "2", 2},  {1.9f, "2", 2},
                          {2.1f, "1", 3}, {3.1f, "GO", 4}, {3.9f, "GO", 4}};
    // One frame has already passed since the start. The first wait is therefore 0.9 s less 1/60 s,
    // 53 frames, which brings the total to 54 frames or 0.9 s.
    float now = 1.0f / 60.0f;
    for (const Mark& m : marks) {
        seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(button_->getLabel()->getString(), m.text) << "at " << m.at;
        EXPECT_EQ(playedEffects().size(), m.sounds) << "at " << m.at;
        EXPECT_EQ(delegate_.finished, 0);
    }
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"countdown.wav", "countdown.wav", "countdown.wav",
                                                         "countdown-finished.wav"}));
    // Goes from 3.9 s to 4.1 s, across the end of the count at about 4 s. The text stays at "GO"
    // until reset() restores it.
    seconds(0.2f);
    EXPECT_EQ(delegate_.finished, 1);
    EXPECT_FALSE(button_->isCountDownRunning());
    EXPECT_EQ(button_->getLabel()->getString(), "GO");
    EXPECT_EQ(button_->getLabel()->getFontSize(), 40.0f);
    EXPECT_EQ(button_->getScale(), 1.5f);

    button_->reset();
    EXPECT_EQ(button_->getLabel()->getString(), "START");
    EXPECT_EQ(button_->getLabel()->getFontSize(), 15.0f);
    // Longer than a whole countdown, so a count left running or started by reset() would add a
    // sound or a second delegate call.
    seconds(5.0f);
    EXPECT_EQ(delegate_.finished, 1);
    EXPECT_EQ(playedEffects().size(), 4u);
}

TEST_F(StartNewRoundButtonTest, StoppedGlowKeepsItsTintAndResetDoesNotRestartIt) {
    seconds(1.5f);  // halfway from white to green
    button_->stopGlowAnimation();
    // A colour between the two ends proves that the glow was caught in mid-change, so staying
    // equal to it later means that nothing is animating it.
    const engine::Color3B held = button_->getGlow()->getColor();
    EXPECT_NE(held, engine::Color3B::white());
    EXPECT_NE(held, engine::Color3B(0, 255, 0));
    button_->reset();
    seconds(2.0f);
    EXPECT_EQ(button_->getGlow()->getColor(), held);
    EXPECT_EQ(button_->getGlow()->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace zeltrix
