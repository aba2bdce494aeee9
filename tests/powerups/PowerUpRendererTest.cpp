/*
 * Checks the node that shows a waiting power-up: its icon and glow, its spin, its removal and its
 * behaviour when pictures are missing. Small pictures are written for the tests to load, and the
 * engine is stepped so that the node can spin or notice that its power-up has stopped waiting. Two
 * random generators matter here: the match's must stay untouched, while the presentation's decides
 * the spin.
 */
#include <gtest/gtest.h>

#include "PowerUpTestSupport.h"
#include "model/PresentationRandom.h"
#include "model/RandomSeed.h"
#include "powerups/PowerUpCreator.h"
#include "powerups/PowerUpRenderer.h"

namespace zeltrix {
namespace {

class PowerUpRendererTest : public testing::HeadlessTest {
protected:
    void writeAssets() {
        // Six cells of 24 by 24 side by side, one for each kind.
        writePicture("power-ups.png", 144, 24);
        writePicture("power-up-glow.png", 40, 40);
    }

    static boost::shared_ptr<PowerUp> waiting(PowerUpType type) {
        return PowerUpCreator::create({type})->nextPowerUp({240, 160});
    }
};

TEST_F(PowerUpRendererTest, ShowsTheKindsIconCellOverTheGlow) {
    writeAssets();
    for (int type = POWER_UP_INVINCIBLE; type <= POWER_UP_BREAK_THROUGH_WALLS; ++type) {
        SCOPED_TRACE(type);
        PowerUpRenderer* renderer = PowerUpRenderer::create(waiting(static_cast<PowerUpType>(type)));
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->getIcon(), nullptr);
        ASSERT_NE(renderer->getGlow(), nullptr);
        // The type's value picks the cell: type 2 starts at x = 48.
        EXPECT_EQ(renderer->getIcon()->getTextureRect(), engine::Rect(24.0f * type, 0, 24, 24));
        ASSERT_EQ(renderer->getChildrenCount(), 2u);
        EXPECT_EQ(renderer->getChildren()[0], renderer->getGlow());
        EXPECT_EQ(renderer->getChildren()[1], renderer->getIcon());
        // Both share one z-order, so the order of adding decides which is on top: the glow goes in
        // first and the icon covers it.
        EXPECT_EQ(renderer->getIcon()->getLocalZOrder(), -1);
        EXPECT_EQ(renderer->getGlow()->getLocalZOrder(), -1);
    }
}

TEST_F(PowerUpRendererTest, RemovesItselfInTheFrameAfterItsPowerUpStopsWaitingAndLetsItGo) {
    writeAssets();
    boost::shared_ptr<PowerUp> powerUp = waiting(POWER_UP_SPEED_UP);
    scene_->addChild(PowerUpRenderer::create(powerUp));
    step(3);
    ASSERT_EQ(scene_->getChildrenCount(), 1u);

    powerUp->stopPowerUpWaiting();
    // Stopping does not touch the scene; the node sees the new state only in the next frame.
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    step();
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    // Only the test's own pointer is left, so the removed node was freed and did not keep the
    // power-up alive.
    EXPECT_EQ(powerUp.use_count(), 1);
}

TEST_F(PowerUpRendererTest, SpinsOnceIn20SecondsInTheSenseOfThePresentationDraw) {
    writeAssets();
    int clockwise = 0, counterClockwise = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        boost::shared_ptr<PowerUp> powerUp = waiting(POWER_UP_INVINCIBLE);
        // Draws once to learn the value, then seeds again so that the renderer gets the same one.
        PresentationRandom::seedWith(seed);
        const int draw = PresentationRandom::nextInt(0, 1);
        PresentationRandom::seedWith(seed);
        PowerUpRenderer* renderer = PowerUpRenderer::create(powerUp);
        scene_->addChild(renderer);
        step(300);  // 5 s: a quarter turn
        // 5 s of a 20 s turn is 90 degrees, positive for a draw of 0 and negative for 1.
        const float expected = draw == 0 ? 90.0f : -90.0f;
        EXPECT_NEAR(renderer->getIcon()->getRotation(), expected, 0.5f);
        (draw == 0 ? clockwise : counterClockwise)++;
        renderer->removeFromParent();
    }
    // Twelve seeds must yield both senses, or one branch would go untested.
    EXPECT_GT(clockwise, 0);
    EXPECT_GT(counterClockwise, 0);
}

TEST_F(PowerUpRendererTest, MissingPicturesAreLeftOutAndNothingDrawsFromTheMatchGenerator) {
    struct Case {
        bool icon, glow;
    };
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(std::to_string(c.icon) + std::to_string(c.glow));
        // The rows share a folder, so pictures from an earlier row must go first.
        std::filesystem::remove(assets_ + "/power-ups.png");
        std::filesystem::remove(assets_ + "/power-up-glow.png");
        if (c.icon) {
            writePicture("power-ups.png", 144, 24);
        }
        if (c.glow) {
            writePicture("power-up-glow.png", 40, 40);
        }

        boost::shared_ptr<PowerUp> powerUp = waiting(POWER_UP_ADD_POINT);
        // Notes the first number of each generator, then rewinds both, so that any draw made by
        // create() shows as a shifted sequence.
        testing::reseed(5);
        const int first = randomInt(0, 1000000);
        PresentationRandom::seedWith(5);
        const int firstShown = PresentationRandom::nextInt(0, 1000000);
        testing::reseed(5);
        PresentationRandom::seedWith(5);
        PowerUpRenderer* renderer = PowerUpRenderer::create(powerUp);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->getIcon() != nullptr, c.icon);
        EXPECT_EQ(renderer->getGlow() != nullptr, c.glow);
        EXPECT_EQ(renderer->getChildrenCount(), (c.icon ? 1u : 0u) + (c.glow ? 1u : 0u));
        // The match's sequence is untouched; only the icon's spin draws, from its own.
        EXPECT_EQ(randomInt(0, 1000000), first);
        // With an icon the first number is already spent on the spin; without one it is still to
        // come.
        EXPECT_EQ(PresentationRandom::nextInt(0, 1000000) == firstShown, !c.icon);

        scene_->addChild(renderer);
        step();
        powerUp->stopPowerUpWaiting();
        step();
        EXPECT_EQ(scene_->getChildrenCount(), 0u);
    }
}

}  // namespace
}  // namespace zeltrix
