/*
 * Checks the ring of sections that bounds a power-up, and the creator that draws a kind from its
 * enabled list and builds the matching class at a given position. The ring's geometry is tested on
 * its own first; the creator's test then needs to look only at the section count and radius on
 * real power-ups.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "model/RandomSeed.h"
#include "powerups/PowerUpCreator.h"
#include "powerups/PowerUps.h"

namespace zeltrix {
namespace {

// Twenty sections of 18 degrees around (100, 50) start and end at angle 0, which is the point
// (112, 50).
TEST(SectionCircleTest, IsAClosedCounterClockwiseRingOfSolidSectionsOnTheRadius) {
    const engine::Vec2 center(100, 50);
    const PowerUp::Bounds ring = createSectionCircle(center, 12.0f, 20);
    ASSERT_EQ(ring.size(), 20u);
    EXPECT_NEAR(ring.front()->start().x, 112.0f, 1e-4f);
    EXPECT_NEAR(ring.front()->start().y, 50.0f, 1e-4f);
    EXPECT_NEAR(ring.back()->end().x, 112.0f, 1e-4f);
    EXPECT_NEAR(ring.back()->end().y, 50.0f, 1e-4f);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        SCOPED_TRACE(i);
        const Section& s = *ring[i];
        EXPECT_EQ(s.type(), Section::SOLID);
        EXPECT_NEAR(s.start().distance(center), 12.0f, 1e-4f);
        EXPECT_NEAR(s.end().distance(center), 12.0f, 1e-4f);
        // Counter-clockwise: each section turns left around the centre.
        EXPECT_GT((s.start() - center).cross(s.end() - center), 0.0f);
        // Neighbours must share their joint exactly, without a tolerance; the closing joint, from
        // the last section back to the first, is checked above to within 1e-4.
        if (i + 1 < ring.size()) {
            EXPECT_EQ(s.end(), ring[i + 1]->start());
        }
    }
}

TEST(SectionCircleTest, NoSectionsForACountBelowOne) {
    EXPECT_TRUE(createSectionCircle({0, 0}, 12.0f, 0).empty());
    EXPECT_TRUE(createSectionCircle({0, 0}, 12.0f, -3).empty());
}

TEST(PowerUpCreatorTest, OneEnabledKindGivesThatKindsClassWaitingWithItsRing) {
    struct Case {
        PowerUpType type;
        std::function<bool(PowerUp*)> isClass;
    };
    const Case cases[] = {
        {POWER_UP_INVINCIBLE, [](PowerUp* p) { return dynamic_cast<InvinciblePowerUp*>(p) != nullptr; }},
        {POWER_UP_ADD_POINT, [](PowerUp* p) { return dynamic_cast<AddPointPowerUp*>(p) != nullptr; }},
        {POWER_UP_SPEED_UP, [](PowerUp* p) { return dynamic_cast<SpeedUpPowerUp*>(p) != nullptr; }},
        {POWER_UP_JUST_CURVES, [](PowerUp* p) { return dynamic_cast<JustCurvesPowerUp*>(p) != nullptr; }},
        {POWER_UP_CHANGE_CONTROLS,
         [](PowerUp* p) { return dynamic_cast<ChangeControlsPowerUp*>(p) != nullptr; }},
        {POWER_UP_BREAK_THROUGH_WALLS,
         [](PowerUp* p) { return dynamic_cast<BreakThroughWallsPowerUp*>(p) != nullptr; }},
        // A value outside the kinds builds a speed-up (7 is the largest the enumeration holds).
        {static_cast<PowerUpType>(7), [](PowerUp* p) { return dynamic_cast<SpeedUpPowerUp*>(p) != nullptr; }},
    };
    const engine::Vec2 at(200, 120);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        boost::shared_ptr<PowerUpCreator> creator = PowerUpCreator::create({c.type});
        // With one kind in the list each draw has to give it, so five in a row must pass the class
        // check.
        for (int i = 0; i < 5; ++i) {
            boost::shared_ptr<PowerUp> powerUp = creator->nextPowerUp(at);
            ASSERT_TRUE(powerUp);
            EXPECT_TRUE(c.isClass(powerUp.get()));
            EXPECT_TRUE(powerUp->isWaiting());
            EXPECT_EQ(powerUp->getPosition(), at);
            ASSERT_EQ(powerUp->powerUpBounds().size(), 20u);
            for (const auto& s : powerUp->powerUpBounds()) {
                EXPECT_NEAR(s->start().distance(at), 12.0f, 1e-4f);
            }
        }
    }
}

TEST(PowerUpCreatorTest, AKindListedTwiceIsDrawnTwiceAsOften) {
    boost::shared_ptr<PowerUpCreator> creator =
        PowerUpCreator::create({POWER_UP_SPEED_UP, POWER_UP_INVINCIBLE, POWER_UP_SPEED_UP});
    std::map<PowerUpType, int> drawn;
    constexpr int kDraws = 6000;
    for (int i = 0; i < kDraws; ++i) {
        ++drawn[creator->createRandomPowerUpType()];
    }
    // The size is read before the lookups below, because operator[] would insert a kind that was
    // never drawn and hide its absence.
    EXPECT_EQ(drawn.size(), 2u);
    // Two of the three entries give 2/3 of 6000 = 4000 draws, the third 2000. The standard
    // deviation is about 37 draws, so a margin of 200 is more than five of them, yet well below
    // the 1000 by which even odds (3000 each) would miss.
    EXPECT_NEAR(drawn[POWER_UP_SPEED_UP], kDraws * 2.0 / 3, 200);
    EXPECT_NEAR(drawn[POWER_UP_INVINCIBLE], kDraws / 3.0, 200);
}

}  // namespace
}  // namespace zeltrix
