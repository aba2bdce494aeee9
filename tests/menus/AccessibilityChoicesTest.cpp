/*
 * Checks that each accessibility choice keeps three things in step: the label on the options
 * screen, the process-wide drawing state and the stored setting. One test switches the choices by
 * key on a running options scene, the other writes the store and applies it as a launch would.
 * Since the palette and the flashing flag are static, they outlive a test and are put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include "MenusTestSupport.h"
#include "menus/AccessibilityChoices.h"
#include "menus/GameOptionsScene.h"
#include "model/Constants.h"
#include "platform/engine/Director.h"
#include "platform/engine/UserDefault.h"
#include "scene/CurveRenderer.h"

namespace zeltrix {
namespace {

class AccessibilityChoicesTest : public testing::MenusTest {
protected:
    // Without this reset, a later test in the same process would start with the colours or
    // flashing this one left behind.
    void TearDown() override {
        Constants::setSeatPalette(Constants::SeatPalette::Standard);
        CurveRenderer::setReducedFlashing(false);
        MenusTest::TearDown();
    }
    AccessibilityChoices* openOptions() {
        // A failed ASSERT returns without a value, which this function cannot do, so it uses
        // EXPECT and leaves the null check to the caller.
        auto* options = GameOptionsScene::create(PLAYER_TYPE_HUMAN, PLAYER_TYPE_EASY_CPU, PLAYER_TYPE_NONE,
                                                 PLAYER_TYPE_NONE);
        EXPECT_NE(options, nullptr);
        director_->runWithScene(options);
        step();
        // Looks at direct children only; the choices must stay a direct child of the scene to be
        // found.
        for (engine::Node* child : options->getChildren()) {
            if (auto* choices = dynamic_cast<AccessibilityChoices*>(child)) {
                return choices;
            }
        }
        return nullptr;
    }
};

TEST_F(AccessibilityChoicesTest, KeysOnTheOptionsScreenSwitchNameAndStoreEachChoice) {
    AccessibilityChoices* choices = openOptions();
    ASSERT_NE(choices, nullptr);
    EXPECT_EQ(choices->getPaletteLabel()->getString(), "Colours: standard (C)");
    EXPECT_EQ(choices->getFlashingLabel()->getString(), "Flashing: full (F)");

    engine::UserDefault* store = engine::UserDefault::getInstance();
    releaseKey(engine::KeyCode::C);
    EXPECT_EQ(choices->getPaletteLabel()->getString(), "Colours: colour-blind safe (C)");
    EXPECT_EQ(Constants::seatPalette(), Constants::SeatPalette::ColourBlindSafe);
    // The fallback is the opposite of the expected value, here and in the checks below, so a key
    // that was not written fails the test.
    EXPECT_TRUE(store->getBoolForKey(AccessibilityChoices::kPaletteKey, false));
    EXPECT_FALSE(CurveRenderer::isReducedFlashing());

    releaseKey(engine::KeyCode::F);
    EXPECT_EQ(choices->getFlashingLabel()->getString(), "Flashing: reduced (F)");
    EXPECT_TRUE(CurveRenderer::isReducedFlashing());
    EXPECT_TRUE(store->getBoolForKey(AccessibilityChoices::kReducedFlashingKey, false));

    releaseKey(engine::KeyCode::C);
    EXPECT_EQ(Constants::seatPalette(), Constants::SeatPalette::Standard);
    EXPECT_FALSE(store->getBoolForKey(AccessibilityChoices::kPaletteKey, true));
}

TEST_F(AccessibilityChoicesTest, StoredChoicesApplyAtLaunchAndAreOffWithoutThem) {
    // Run first with nothing chosen in this test, to show that missing keys mean standard colours
    // and full flashing.
    AccessibilityChoices::applyStored();
    EXPECT_EQ(Constants::seatPalette(), Constants::SeatPalette::Standard);
    EXPECT_FALSE(CurveRenderer::isReducedFlashing());

    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(AccessibilityChoices::kPaletteKey, true);
    store->setBoolForKey(AccessibilityChoices::kReducedFlashingKey, true);
    AccessibilityChoices::applyStored();
    EXPECT_EQ(Constants::seatPalette(), Constants::SeatPalette::ColourBlindSafe);
    EXPECT_TRUE(CurveRenderer::isReducedFlashing());
    // Shows that the palette reaches the colours handed out for seats, not just the palette
    // setting.
    EXPECT_EQ(Constants::colorForPlayer(PLAYER_TWO), engine::Color3B(255, 64, 128));
}

}  // namespace
}  // namespace zeltrix
