/*
 * Runs one table of second pick-ups through a real activator that places its power-ups at given
 * points. In each row player 0 takes the first power-up, a second passes, and then the same or
 * another player takes the next one of that kind. The row then tells whether the running power-up
 * gained time or the new one started for itself.
 */
#include <gtest/gtest.h>

#include "ActivatorTestSupport.h"

namespace zeltrix {
namespace {

using testing::ActivatorTest;
using testing::offField;
using testing::onRing;
using testing::placeHead;
using testing::PlacingActivator;

// A second pick-up of a running kind: merged into the running power-up (which gains time)
// or started as a power-up of its own.
TEST_F(ActivatorTest, ASecondPickUpMergesOnlyIntoTheSamePlayersKindOrAnyJustCurves) {
    struct Case {
        PowerUpType type;
        bool samePlayer;
        bool merged;
        float gained;  // seconds added to the running one when merged
    };
    // Just-curves merges whoever takes it, while speed and invincible need the same player.
    // Change-controls and break-through-walls start anew even where a merge might be expected.
    const Case cases[] = {
        {POWER_UP_SPEED_UP, true, true, 5.0f},          {POWER_UP_SPEED_UP, false, false, 0.0f},
        {POWER_UP_INVINCIBLE, true, true, 8.0f},        {POWER_UP_INVINCIBLE, false, false, 0.0f},
        {POWER_UP_JUST_CURVES, false, true, 8.0f},      {POWER_UP_JUST_CURVES, true, true, 8.0f},
        {POWER_UP_CHANGE_CONTROLS, false, false, 0.0f}, {POWER_UP_BREAK_THROUGH_WALLS, true, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.samePlayer ? " same player" : " other player"));
        Grid::sharedGrid()->resetGrid();
        // Power-ups placed so that the one made after the merge lies far from the consumed one.
        PowerUpActivator* activator =
            PlacingActivator::create(players_, {c.type}, {{100, 100}, {240, 200}, {380, 100}, {380, 220}});
        activator->setDelegate(&delegate_);
        scene_->addChild(activator);
        startRound();
        const auto running = activator->getPowerUps()[0];
        placeHead(*players_[0], onRing(*running));
        step();
        // Off the field the head cannot pick up anything else while the next 60 steps, one second,
        // go by.
        placeHead(*players_[0], offField());
        ASSERT_TRUE(running->isActivated());
        step(60);
        const float remaining = running->getTimer().getRemainingTime();

        const auto second = activator->getPowerUps()[1];
        ASSERT_TRUE(second->isWaiting());
        PlayerModel& taker = *players_[c.samePlayer ? 0 : 1];
        // Read while the second power-up still has its grid entry, to compare with the costs once
        // it is consumed.
        const std::vector<int> costs = testing::blockCosts(second->getPosition());
        placeHead(taker, onRing(*second));
        delegate_.calls.clear();
        step();

        ASSERT_EQ(delegate_.calls.size(), 1u);
        EXPECT_EQ(delegate_.calls[0].powerUp, second);
        EXPECT_EQ(activator->getPowerUps().size(), 3u);
        if (c.merged) {
            EXPECT_TRUE(second->isDeactivated());
            // The step that merges also runs the timer for 1/60 s. Invincible with about 7 s left
            // thus ends near 7 - 0.017 + 8 = 14.98 s.
            EXPECT_NEAR(running->getTimer().getRemainingTime(), remaining - 1.0f / 60.0f + c.gained, 1e-3f);
            // Consumed without effect: its grid entry is taken back.
            EXPECT_EQ(testing::cellState(second->getPosition()), FIELD_FREE);
            const std::vector<int> after = testing::blockCosts(second->getPosition());
            ASSERT_EQ(after.size(), costs.size());
            for (std::size_t i = 0; i < costs.size(); ++i) {
                EXPECT_EQ(after[i], costs[i] + 75) << i;
            }
        } else {
            EXPECT_TRUE(second->isActivated());
            EXPECT_NEAR(running->getTimer().getRemainingTime(), remaining - 1.0f / 60.0f, 1e-3f);
            // A fresh timer, so it has more left than the first one, which is a second older.
            EXPECT_GT(second->getTimer().getRemainingTime(), remaining);
        }
        if (c.type == POWER_UP_SPEED_UP && c.samePlayer) {
            // Merging also stacks the boost: 1.8 times 1.8 is 3.24.
            EXPECT_NEAR(taker.getSpeed(), taker.getDefaultSpeed() * 3.24f, 1e-3f);
        }

        endRound();
        activator->removeFromParent();
        // The rows share the players, so each goes back to a spot of its own off the field before
        // the next activator is made.
        for (std::size_t i = 0; i < players_.size(); ++i) {
            players_[i]->resetPlayer(offField(static_cast<int>(i)));
        }
    }
}

}  // namespace
}  // namespace zeltrix
