/*
 * Steps activators in a headless scene and checks which power-ups lie on the field, who picks them
 * up and what the delegate hears. The fixture parks three players off the field, so a pick-up
 * needs a test to move a head onto a ring and then step. Round starts and ends travel as
 * notifications, which reach every activator in the scene at once. The position tests compare
 * random draws and depend on a strip cycle that carries on from call to call.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ActivatorTestSupport.h"
#include "model/Constants.h"
#include "model/CurveGameLogic.h"
#include "powerups/PowerUpActivator.h"

namespace zeltrix {
namespace {

using testing::ActivatorTest;
using testing::EventLog;
using testing::offField;
using testing::onRing;
using testing::placeHead;
using testing::PlacingActivator;

// Ten frames pass before the round start to show that stepping alone creates nothing; the three
// power-ups must then be there right after the notification, without a further step.
TEST_F(ActivatorTest, NothingExistsBeforeTheFirstRoundStartsThenThreeAppearWithRenderersAndGridEntries) {
    PowerUpActivator* activator = addActivator({POWER_UP_SPEED_UP});
    step(10);
    EXPECT_TRUE(activator->getPowerUps().empty());
    EXPECT_EQ(activator->getChildrenCount(), 0u);
    EXPECT_TRUE(activator->isBetweenRounds());

    startRound();
    EXPECT_FALSE(activator->isBetweenRounds());
    ASSERT_EQ(activator->getPowerUps().size(), 3u);
    // Both vectors hold shared pointers, so this compares identity and order: one renderer for
    // each power-up, in the list's sequence.
    EXPECT_EQ(shown(*activator), activator->getPowerUps());
    for (const auto& powerUp : activator->getPowerUps()) {
        EXPECT_TRUE(powerUp->isWaiting());
        EXPECT_EQ(testing::cellState(powerUp->getPosition()), FIELD_POWER_UP);
        EXPECT_EQ(testing::cellPowerUpType(powerUp->getPosition()), POWER_UP_SPEED_UP);
    }
    for (engine::Node* child : activator->getChildren()) {
        EXPECT_EQ(child->getPosition(), static_cast<PowerUpRenderer*>(child)->getPowerUp()->getPosition());
    }
    step(10);
    EXPECT_EQ(activator->getPowerUps().size(), 3u);
    EXPECT_TRUE(delegate_.calls.empty());
}

TEST_F(ActivatorTest, TheEarlierPlayerInTheListGetsAPowerUpTouchedByTwo) {
    struct Case {
        std::size_t first, second;  // both heads on the same ring; first is earlier in the list
    };
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{0, 2}}) {
        SCOPED_TRACE(c.first * 10 + c.second);
        PowerUpActivator* activator = addActivator({POWER_UP_SPEED_UP});
        startRound();
        const auto target = activator->getPowerUps()[0];
        placeHead(*players_[c.second], onRing(*target));
        // Section 5 of 20, at 18 degrees each, starts a quarter turn on from angle 0, so the heads
        // touch the ring at (12, 0) and (0, 12) from its centre. The later player is placed first,
        // so the order of placing can't favour the expected winner.
        placeHead(*players_[c.first], target->powerUpBounds()[5]->start());
        step();
        ASSERT_EQ(delegate_.calls.size(), 1u);
        EXPECT_EQ(delegate_.calls[0].powerUp, target);
        EXPECT_EQ(delegate_.calls[0].player, players_[c.first]);
        EXPECT_TRUE(target->isActivatedWithSamePlayer(players_[c.first]));
        EXPECT_GT(players_[c.first]->getSpeed(), players_[c.first]->getDefaultSpeed());
        EXPECT_FLOAT_EQ(players_[c.second]->getSpeed(), players_[c.second]->getDefaultSpeed());

        // The round end leaves the effect running, so the raised speed is reset by hand for the
        // next case. The activator is removed too, as it would otherwise fill up again beside the
        // next one and report to the same delegate.
        endRound();
        activator->removeFromParent();
        delegate_.calls.clear();
        for (std::size_t i = 0; i < players_.size(); ++i) {
            players_[i]->resetPlayerSpeed();
            placeHead(*players_[i], offField(static_cast<int>(i)));
        }
    }
}

// The head at (211, 150) is 11 units from both centres, 1 inside each ring's line. Three of the
// six places serve the round start; the first pick-up then brings (400, 90) and the second (300,
// 250), all far from the head, so no replacement can add a third call.
TEST_F(ActivatorTest, AHeadOnTwoPowerUpsTakesTheFirstInTheListAndTheOtherInALaterFrame) {
    // Rings of radius 12 around centres 22 units apart overlap around x = 211.
    PowerUpActivator* activator =
        PlacingActivator::create(players_, {POWER_UP_ADD_POINT},
                                 {{200, 150}, {222, 150}, {400, 250}, {400, 90}, {300, 250}, {300, 90}});
    activator->setDelegate(&delegate_);
    scene_->addChild(activator);
    startRound();
    const auto first = activator->getPowerUps()[0];
    const auto second = activator->getPowerUps()[1];
    placeHead(*players_[0], {211, 150});
    // Both hits are asserted before the step, so a single point afterwards means one pick-up a
    // frame and not a missed ring.
    ASSERT_TRUE(players_[0]->fastIsHittingSetOfSections(first->powerUpBounds()));
    ASSERT_TRUE(players_[0]->fastIsHittingSetOfSections(second->powerUpBounds()));

    step();
    EXPECT_EQ(players_[0]->getPoints(), 1u);
    EXPECT_TRUE(first->isDeactivated());
    EXPECT_TRUE(second->isWaiting());
    step();
    EXPECT_EQ(players_[0]->getPoints(), 2u);
    EXPECT_TRUE(second->isDeactivated());
    ASSERT_EQ(delegate_.calls.size(), 2u);
    EXPECT_EQ(delegate_.calls[0].powerUp, first);
    EXPECT_EQ(delegate_.calls[1].powerUp, second);
}

TEST_F(ActivatorTest, AWaitingPlayerNeverPicksUp) {
    PowerUpActivator* activator = addActivator({POWER_UP_ADD_POINT});
    startRound();
    const auto target = activator->getPowerUps()[0];
    placeHead(*players_[1], onRing(*target));
    // The head is already on the ring, so the player's state alone has to keep the power-up
    // waiting.
    players_[1]->changePlayerStateTo(PlayerModel::WAITING);
    step(30);
    EXPECT_TRUE(target->isWaiting());
    EXPECT_TRUE(delegate_.calls.empty());
    EXPECT_EQ(players_[1]->getPoints(), 0u);
}

TEST_F(ActivatorTest, ATakenPowerUpIsReplacedInTheSameFrameAndItsRendererGoes) {
    PowerUpActivator* activator = addActivator({POWER_UP_ADD_POINT});
    startRound();
    step();
    const auto taken = activator->getPowerUps()[1];
    placeHead(*players_[2], onRing(*taken));
    step();
    // Leaving at once keeps the head from taking a replacement that happens to be placed under it
    // in the step below.
    placeHead(*players_[2], offField());
    const auto& now = activator->getPowerUps();
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(std::count(now.begin(), now.end(), taken), 0);
    EXPECT_TRUE(taken->isDeactivated());
    EXPECT_EQ(players_[2]->getPoints(), 1u);
    step();
    EXPECT_EQ(shown(*activator), activator->getPowerUps());
    // The delegate's record holds a pointer of its own. Once that is cleared, a count of 1 means
    // the local variable is the sole owner, so neither the list nor a renderer still keeps the
    // power-up.
    delegate_.calls.clear();
    EXPECT_EQ(taken.use_count(), 1);
}

TEST_F(ActivatorTest, RoundEndDropsEveryPowerUpWithoutEndingEffectsAndPausesUntilTheNextStart) {
    PowerUpActivator* activator = addActivator({POWER_UP_SPEED_UP});
    startRound();
    const auto running = activator->getPowerUps()[0];
    placeHead(*players_[0], onRing(*running));
    step();
    ASSERT_TRUE(running->isActivated());

    EventLog log;
    endRound();
    EXPECT_TRUE(activator->getPowerUps().empty());
    EXPECT_TRUE(activator->isBetweenRounds());
    EXPECT_TRUE(running->isDeactivated());
    // Ten seconds at 60 frames a second: no event comes late, no power-up returns, and the speed
    // stays raised although the power-up is already deactivated.
    step(600);
    EXPECT_TRUE(log.events.empty());
    EXPECT_GT(players_[0]->getSpeed(), players_[0]->getDefaultSpeed());
    EXPECT_TRUE(activator->getPowerUps().empty());
    EXPECT_TRUE(shown(*activator).empty());

    startRound();
    EXPECT_EQ(activator->getPowerUps().size(), 3u);
    EXPECT_EQ(shown(*activator).size(), 3u);
}

TEST_F(ActivatorTest, WithOneEnabledKindEveryPowerUpIsOfThatKind) {
    PowerUpActivator* activator = addActivator({POWER_UP_BREAK_THROUGH_WALLS});
    for (int round = 0; round < 3; ++round) {
        startRound();
        for (int pick = 0; pick < 3; ++pick) {
            // The head leaves the ring before the long step, so one turn gives one pick-up; three
            // turns in each of three rounds make the 9 calls counted at the end.
            placeHead(*players_[0], onRing(*activator->getPowerUps().back()));
            step();
            placeHead(*players_[0], offField());
            step(301);  // 5 s: the break-through-walls power-up leaves play
        }
        for (const auto& powerUp : activator->getPowerUps()) {
            EXPECT_EQ(powerUp->getType(), POWER_UP_BREAK_THROUGH_WALLS);
        }
        endRound();
    }
    EXPECT_EQ(delegate_.calls.size(), 9u);
}

TEST(PowerUpPositionTest, SuccessivePositionsTakeTheThreeStripsInTurn) {
    engine::Director::resetInstance();
    engine::Director::getInstance()->setDesignResolutionSize(480, 320);
    const engine::Vec2 lowerLeft = Constants::fieldLowerLeft();
    const float strip = (Constants::fieldWidth() - 100.0f) / 3.0f;
    // The field's width less a margin of 50 on both sides is cut into three equal strips, and the
    // cast drops the fraction: a point 1.4 strips past the left margin is in strip 1.
    auto stripOf = [&](engine::Vec2 p) { return static_cast<int>((p.x - lowerLeft.x - 50.0f) / strip); };

    // Earlier calls may have left the cycle at a different strip, so the first draw sets the
    // start: from strip 1 the next draws are expected in 2, 0, 1.
    const int start = stripOf(PowerUpActivator::randomPowerUpPosition());
    for (int i = 1; i <= 60; ++i) {
        const engine::Vec2 p = PowerUpActivator::randomPowerUpPosition();
        EXPECT_EQ(stripOf(p), (start + i) % 3) << i;
        EXPECT_GE(p.x, lowerLeft.x + 50.0f);
        EXPECT_LE(p.x, lowerLeft.x + Constants::fieldWidth() - 50.0f);
        EXPECT_GE(p.y, lowerLeft.y + 50.0f);
        EXPECT_LE(p.y, Constants::fieldUpperLeft().y - 50.0f);
    }
    engine::Director::resetInstance();
}

// The reference rule: of ten drawn candidates the first with the largest (non-zero) sum of
// distances to the present power-ups, else an eleventh draw.
engine::Vec2 farthestCandidate(const std::vector<boost::shared_ptr<PowerUp>>& present) {
    std::vector<engine::Vec2> draws;
    for (int i = 0; i < 11; ++i) {
        draws.push_back(PowerUpActivator::randomPowerUpPosition());
    }
    PowerUpActivator::randomPowerUpPosition();  // twelve calls bring the strips back where they were
    engine::Vec2 result = draws[10];
    float best = 0;
    for (int i = 0; i < 10; ++i) {
        float sum = 0;
        for (const auto& p : present) {
            sum += draws[static_cast<std::size_t>(i)].distance(p->getPosition());
        }
        // The strict comparison keeps the earlier candidate on a tie. With nothing present each
        // sum is 0, which doesn't beat the initial 0, so the eleventh draw stays.
        if (sum > best) {
            best = sum, result = draws[static_cast<std::size_t>(i)];
        }
    }
    return result;
}

TEST_F(ActivatorTest, AGoodPositionIsTheCandidateFarthestFromThePresentPowerUps) {
    PowerUpActivator* idle = addActivator({POWER_UP_SPEED_UP});
    PowerUpActivator* running = addActivator({POWER_UP_SPEED_UP});
    startRound();  // both fill up; stop the idle one again
    // Called directly, since the round-end notification would empty the running activator too.
    idle->onRoundEnded(nullptr);
    ASSERT_TRUE(idle->getPowerUps().empty());
    ASSERT_EQ(running->getPowerUps().size(), 3u);

    int candidateWon = 0;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        for (PowerUpActivator* activator : {idle, running}) {
            // Reseeding repeats the random values but doesn't set back the strip cycle, so each
            // sequence is made up to 12 calls, a multiple of three, before the next one starts.
            testing::reseed(seed);
            const engine::Vec2 expected = farthestCandidate(activator->getPowerUps());
            testing::reseed(seed);
            const engine::Vec2 got = activator->goodRandomPowerUpPosition();
            PowerUpActivator::randomPowerUpPosition();  // eleven calls plus one: the strips are back
            EXPECT_EQ(got, expected);
            testing::reseed(seed);
            for (int i = 0; i < 10; ++i) {
                PowerUpActivator::randomPowerUpPosition();
            }
            const engine::Vec2 eleventh = PowerUpActivator::randomPowerUpPosition();
            PowerUpActivator::randomPowerUpPosition();
            if (activator == idle) {
                EXPECT_EQ(got, eleventh);
            } else {
                // Counts the seeds where one of the ten candidates beat the eleventh draw, so the
                // test can't pass on the fallback alone.
                candidateWon += got == eleventh ? 0 : 1;
            }
        }
    }
    EXPECT_GT(candidateWon, 0);
}

}  // namespace

// As in the match scene, the activator exists before the match logic; still the logic steps
// first, so a head that this frame's move carries onto a ring picks the power-up up in
// that same frame.
TEST_F(ActivatorTest, TheMatchLogicStepsBeforeTheActivatorMadeEarlier) {
    players_.resize(2);
    PowerUpActivator* activator = addActivator({POWER_UP_SPEED_UP});
    CurveGameLogic* logic = CurveGameLogic::create(players_, 10);
    scene_->addChild(logic);
    // The logic's own round start has to fill the activator here, as the size check below
    // confirms.
    logic->initializeNewRound();
    logic->startNewRound();
    ASSERT_EQ(activator->getPowerUps().size(), 3u);
    const auto target = activator->getPowerUps()[0];
    // Just short of the ring's leftmost section, heading right: one frame's move (about
    // 0.6 units) enters it.
    const float reach = 12.0f + 0.5f * Constants::curveThickness() + 0.3f;
    // With a thickness of 3.5 the reach is 12 + 1.75 + 0.3 = 14.05, which is 0.3 outside the band.
    // The move brings the head to about 13.45, inside the band's edge at 13.75. An activator
    // stepped before the logic would still see 14.05 and report nothing in this frame.
    placeHead(*players_[0], target->getPosition() - engine::Vec2(reach, 0.0f));
    // The round start put the other player anywhere, maybe on a power-up.
    placeHead(*players_[1], offField(1));
    step();
    ASSERT_EQ(delegate_.calls.size(), 1u);
    EXPECT_EQ(delegate_.calls[0].powerUp, target);
    EXPECT_EQ(delegate_.calls[0].player, players_[0]);
}

}  // namespace zeltrix
