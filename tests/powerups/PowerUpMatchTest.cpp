/*
 * Plays up to 25 rounds with four scripted players, the real game logic and an activator offering
 * six kinds, from a fixed seed. Each frame steers the players, steps the engine, tallies what was
 * taken and then checks that the power-up list, the shown pictures, the posted events and the
 * players' states agree. Two logs listen side by side: one restarts with each round for the
 * per-frame checks, the other keeps the whole match for the final one.
 */
#include <gtest/gtest.h>

#include <map>

#include "ActivatorTestSupport.h"
#include "model/CurveGameLogic.h"

namespace zeltrix {
namespace {

using testing::ActivatorTest;

// Steers the head towards the nearest waiting power-up, reading its own swapped controls as
// a CPU player does.
void steerTowardsPowerUps(PlayerModel& player, const std::vector<boost::shared_ptr<PowerUp>>& powerUps) {
    if (!player.isPlaying()) {
        return;
    }
    const Section& head = player.playerCurve()->getHead();
    // Points into the caller's list, so it is good only while that list is unchanged; null means
    // that nothing is waiting.
    const boost::shared_ptr<PowerUp>* nearest = nullptr;
    for (const auto& powerUp : powerUps) {
        if (!powerUp->isWaiting()) {
            continue;
        }
        if (!nearest || head.start().distance(powerUp->getPosition()) <
                            head.start().distance((*nearest)->getPosition())) {
            nearest = &powerUp;
        }
    }
    Direction direction = DIRECTION_STRAIGHT;
    if (nearest) {
        const float angle = head.getDirection().angleTo((*nearest)->getPosition() - head.start());
        // The band of 0.15 to either side means straight ahead; without it the player would swing
        // left and right around its target.
        if (angle > 0.15f) {
            direction = DIRECTION_LEFT;
        }
        if (angle < -0.15f) {
            direction = DIRECTION_RIGHT;
        }
    }
    // To go left under swapped controls the player must ask for right. Straight has no opposite
    // and is sent as it is.
    if (player.isInverseControls() && direction != DIRECTION_STRAIGHT) {
        direction = direction == DIRECTION_LEFT ? DIRECTION_RIGHT : DIRECTION_LEFT;
    }
    player.changeMoveDirectionTo(direction);
}

// Counts the power-up events of the current round; starts afresh with each round.
class RoundEvents : public testing::EventLog {
public:
    // An effect cut off by the end of a round leaves a start without an end event. Clearing at
    // each round start keeps that surplus out of the next round's counts.
    RoundEvents() {
        engine::NotificationCenter::getInstance()->addObserver(
            this, [this](engine::Ref*) { events.clear(); }, EVENT_GAME_ROUND_STARTED);
    }
};

TEST_F(ActivatorTest, AMatchOfScriptedPlayersWithEveryKindStaysConsistentOverManyRounds) {
    testing::reseed(2024);
    players_ = testing::playingPlayers(4);
    CurveGameLogic* logic = CurveGameLogic::create(players_, 99);
    scene_->addChild(logic);
    PowerUpActivator* activator =
        addActivator({POWER_UP_INVINCIBLE, POWER_UP_ADD_POINT, POWER_UP_SPEED_UP, POWER_UP_JUST_CURVES,
                      POWER_UP_CHANGE_CONTROLS, POWER_UP_BREAK_THROUGH_WALLS});
    RoundEvents round;
    testing::EventLog all;

    constexpr int kRounds = 25;
    int rounds = 0;
    std::map<PowerUpType, int> taken;
    // Marks how many delegate calls are already tallied, so each one is counted once.
    std::size_t seenCalls = 0;
    // The frame limit stops a match that hangs; too few rounds started by then fail the check
    // after the loop.
    for (int frame = 0; frame < 200000 && logic->getState() != GAME_STATE_FINISHED; ++frame) {
        if (logic->getState() == GAME_STATE_WAITING) {
            // Tested only while waiting between rounds, so the last round is played out before the
            // loop ends.
            if (rounds == kRounds) {
                break;
            }
            logic->initializeNewRound();
            logic->startNewRound();
            ++rounds;
        }
        for (const auto& p : players_) {
            steerTowardsPowerUps(*p, activator->getPowerUps());
        }
        step();
        for (; seenCalls < delegate_.calls.size(); ++seenCalls) {
            ++taken[delegate_.calls[seenCalls].powerUp->getType()];
        }

        const auto& powerUps = activator->getPowerUps();
        if (logic->getState() != GAME_STATE_PLAYING) {
            ASSERT_TRUE(powerUps.empty());
            ASSERT_TRUE(activator->isBetweenRounds());
            ASSERT_TRUE(testing::ActivatorTest::shown(*activator).empty());
            continue;
        }
        // Running power-ups count too: with one running, two are waiting.
        ASSERT_EQ(powerUps.size(), 3u) << frame;
        std::vector<boost::shared_ptr<PowerUp>> waiting;
        std::map<PowerUpType, int> running;
        for (const auto& powerUp : powerUps) {
            ASSERT_FALSE(powerUp->isDeactivated()) << frame;
            if (powerUp->isWaiting()) {
                waiting.push_back(powerUp);
            }
            if (powerUp->isActivated()) {
                ++running[powerUp->getType()];
            }
        }
        ASSERT_EQ(shown(*activator), waiting) << frame;
        // A second just-curves extends the running one instead of starting beside it.
        ASSERT_LE(running[POWER_UP_JUST_CURVES], 1);
        // A merged pick-up posts no start event, so starts minus ends equals the running power-ups
        // even when effects are stacked.
        ASSERT_EQ(round.count(EVENT_POWERUP_SPEED_STARTED) - round.count(EVENT_POWERUP_SPEED_ENDED),
                  running[POWER_UP_SPEED_UP]);
        ASSERT_EQ(round.count(EVENT_POWERUP_INVINCIBLE_STARTED) - round.count(EVENT_POWERUP_INVINCIBLE_ENDED),
                  running[POWER_UP_INVINCIBLE]);
        ASSERT_EQ(
            round.count(EVENT_POWERUP_JUST_CURVES_STARTED) - round.count(EVENT_POWERUP_JUST_CURVES_ENDED),
            running[POWER_UP_JUST_CURVES]);
        ASSERT_EQ(round.count(EVENT_POWERUP_INVERSE_CONTROLS_STARTED) -
                      round.count(EVENT_POWERUP_INVERSE_CONTROLS_ENDED),
                  running[POWER_UP_CHANGE_CONTROLS]);
        // Each pick-up flips the walls: one event opens them, two close them, three open them
        // again. The count covers this round only, so it relies on rounds starting with closed
        // walls.
        const bool wallsOpen = round.count(EVENT_POWERUP_NO_WALLS) % 2 == 1;
        for (const auto& p : players_) {
            bool fast = false, invincible = false;
            for (const auto& powerUp : powerUps) {
                // Kinds for all players never match here, which leaves those with a single taker.
                if (!powerUp->isActivated() || !powerUp->isActivatedWithSamePlayer(p)) {
                    continue;
                }
                fast |= powerUp->getType() == POWER_UP_SPEED_UP;
                invincible |= powerUp->getType() == POWER_UP_INVINCIBLE;
            }
            ASSERT_EQ(p->getSpeed() > p->getDefaultSpeed(), fast) << frame;
            ASSERT_EQ(p->isInvincible(), invincible) << frame;
            ASSERT_EQ(p->isBreakingThroughWalls(), wallsOpen) << frame;
            // Checked in this direction only: when two overlap, the first to end restores the
            // controls while the other still runs.
            if (running[POWER_UP_CHANGE_CONTROLS] == 0) {
                ASSERT_FALSE(p->isInverseControls()) << frame;
            }
        }
    }

    EXPECT_GE(rounds, kRounds);
    // The frame checks would also hold if a kind never came up, so each must have been taken at
    // least once.
    for (int type = POWER_UP_INVINCIBLE; type <= POWER_UP_BREAK_THROUGH_WALLS; ++type) {
        EXPECT_GT(taken[static_cast<PowerUpType>(type)], 0) << "never taken: " << type;
    }
    EXPECT_GT(all.count(EVENT_POWERUP_SPEED_ENDED) + all.count(EVENT_POWERUP_INVINCIBLE_ENDED) +
                  all.count(EVENT_POWERUP_JUST_CURVES_ENDED) +
                  all.count(EVENT_POWERUP_INVERSE_CONTROLS_ENDED),
              0);
}

}  // namespace
}  // namespace zeltrix
