/*
 * Puts single power-up kinds through their life with no activator or match around them: made,
 * activated on a few players, then timed by hand through update(). The table from kindCases()
 * drives the tests of a full run, of a stop at round end and of endless waiting, while the other
 * tests cover extending, stacking and overlapping effects. What a kind does is read from the
 * player, often by steering it, and from an EventLog. The log hears only what is posted after it
 * is built, so where it is built decides which events a test sees.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PowerUpTestSupport.h"
#include "powerups/PowerUps.h"
#include "support/HeadlessEngine.h"

namespace zeltrix {
namespace {

using testing::EventLog;
using testing::playingPlayers;
using testing::steersAfter;

// Checks the steering itself as well as the flag. The probe changes the player's direction and
// leaves it turning, as the other steering probes here do.
bool reversed(PlayerModel& p) {
    return p.isInverseControls() && steersAfter(p, DIRECTION_STRAIGHT, DIRECTION_LEFT) == DIRECTION_RIGHT;
}
// Told to go straight out of a left turn, an affected player keeps turning left; with normal
// controls the same probe gives straight and so false.
bool justCurves(PlayerModel& p) {
    return steersAfter(p, DIRECTION_LEFT, DIRECTION_STRAIGHT) == DIRECTION_LEFT;
}
// The first probe rules out just-curves steering and the second rules out swapped turns, so a
// reset that cleared only the flag would still be caught.
bool normalControls(PlayerModel& p) {
    return !p.isInverseControls() &&
           steersAfter(p, DIRECTION_LEFT, DIRECTION_STRAIGHT) == DIRECTION_STRAIGHT &&
           steersAfter(p, DIRECTION_STRAIGHT, DIRECTION_LEFT) == DIRECTION_LEFT;
}
bool fast(PlayerModel& p) {
    return p.getSpeed() > p.getDefaultSpeed();
}

// The creator gets a list of one kind, so the result does not hang on which kind is drawn.
boost::shared_ptr<PowerUp> makePowerUp(PowerUpType type, engine::Vec2 at = {240, 160}) {
    return PowerUpCreator::create({type})->nextPowerUp(at);
}

// Uses the activation that fits the kind, since the other one does nothing. For a kind with a
// single taker that taker is players[0], so tests look for the effect there and for its absence on
// the rest.
void activate(PowerUp& powerUp, const PlayerList& players) {
    if (powerUp.isForAllPlayers()) {
        powerUp.activateWithPlayers(players);
    } else {
        powerUp.activateWithPlayer(players[0]);
    }
}

struct KindCase {
    PowerUpType type;
    std::string name;
    bool forAllPlayers;
    float duration;  // 0: over within its activation
    // Compared with the whole log, so both the order and the absence of further posts count.
    std::vector<std::string> startEvents;
    std::vector<std::string> endEvents;
    // Takes a non-const player because the steering probes have to send it commands.
    std::function<bool(PlayerModel&)> affected;
    // False where the effect outlasts the timer, as with the walls. It is not read for a kind of
    // zero duration, whose checks stop earlier.
    bool undoneAtEnd;
};

const std::vector<KindCase>& kindCases() {
    static const std::vector<KindCase> cases = {
        {POWER_UP_INVINCIBLE,
         "powerup_invincible",
         false,
         8.0f,
         {EVENT_POWERUP_INVINCIBLE_STARTED},
         {EVENT_POWERUP_INVINCIBLE_ENDED},
         [](PlayerModel& p) { return p.isInvincible(); },
         true},
        {POWER_UP_ADD_POINT,
         "powerup_addpoint",
         false,
         0.0f,
         {EVENT_POWERUP_ADDPOINT, EVENT_PLAYER_GAINED_POINT},
         {},
         [](PlayerModel& p) { return p.getPoints() == 1; },
         false},
        {POWER_UP_SPEED_UP,
         "powerup_speed",
         false,
         5.0f,
         {EVENT_POWERUP_SPEED_STARTED},
         {EVENT_POWERUP_SPEED_ENDED},
         fast,
         true},
        {POWER_UP_JUST_CURVES,
         "powerup_justcurves",
         true,
         8.0f,
         {EVENT_POWERUP_JUST_CURVES_STARTED},
         {EVENT_POWERUP_JUST_CURVES_ENDED},
         justCurves,
         true},
        {POWER_UP_CHANGE_CONTROLS,
         "powerup_inverse",
         true,
         5.0f,
         {EVENT_POWERUP_INVERSE_CONTROLS_STARTED},
         {EVENT_POWERUP_INVERSE_CONTROLS_ENDED},
         reversed,
         true},
        {POWER_UP_BREAK_THROUGH_WALLS,
         "powerup_breakthrough",
         true,
         5.0f,
         {EVENT_POWERUP_NO_WALLS},
         {},
         [](PlayerModel& p) { return p.isBreakingThroughWalls(); },
         false},
    };
    return cases;
}

class PowerUpKindsTest : public ::testing::Test {
protected:
    // Destroyed after the test body's locals, so an EventLog still finds the engine there when its
    // destructor removes its observers.
    engine::test::HeadlessEngine harness_{{.backend = false}};
};

TEST_F(PowerUpKindsTest, EachKindActsOnItsPlayersForItsTimeAndPostsItsEvents) {
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.name);
        PlayerList players = playingPlayers(3);
        EventLog log;
        boost::shared_ptr<PowerUp> powerUp = makePowerUp(c.type);
        EXPECT_EQ(powerUp->getType(), c.type);
        EXPECT_EQ(powerUp->getPowerupName(), c.name);
        EXPECT_EQ(powerUp->isForAllPlayers(), c.forAllPlayers);
        EXPECT_TRUE(powerUp->isWaiting());

        // The activation that does not fit the kind does nothing.
        if (c.forAllPlayers) {
            powerUp->activateWithPlayer(players[0]);
        } else {
            powerUp->activateWithPlayers(players);
        }
        // Still waiting after the wrong call, so the activation below is the one that starts the
        // effect and posts the events.
        EXPECT_TRUE(powerUp->isWaiting());
        EXPECT_TRUE(log.events.empty());

        activate(*powerUp, players);
        EXPECT_EQ(log.events, c.startEvents);
        EXPECT_TRUE(c.affected(*players[0]));
        EXPECT_EQ(c.affected(*players[1]), c.forAllPlayers);
        EXPECT_EQ(c.affected(*players[2]), c.forAllPlayers);
        // Such a kind has already ended, so the timing checks below do not apply. The exact
        // comparison works because the table holds a literal zero.
        if (c.duration == 0.0f) {
            EXPECT_TRUE(powerUp->isDeactivated());
            continue;
        }
        EXPECT_TRUE(powerUp->isActivated());
        // A kind for everyone reports no match even for players[0]; only a kind with a single
        // taker remembers one.
        EXPECT_EQ(powerUp->isActivatedWithSamePlayer(players[0]), !c.forAllPlayers);
        EXPECT_FALSE(powerUp->isActivatedWithSamePlayer(players[1]));

        // Stops a quarter second short of the end: for 8 s this runs 7.75 s, and the 0.25 s below
        // completes it. These values are exact in binary, so the end is not missed through
        // rounding.
        powerUp->update(c.duration - 0.25f);
        EXPECT_TRUE(powerUp->isActivated());
        EXPECT_TRUE(c.affected(*players[0]));
        EXPECT_EQ(log.events, c.startEvents);

        powerUp->update(0.25f);
        EXPECT_TRUE(powerUp->isDeactivated());
        EXPECT_FALSE(powerUp->getTimer().isRunning());
        std::vector<std::string> all = c.startEvents;
        all.insert(all.end(), c.endEvents.begin(), c.endEvents.end());
        EXPECT_EQ(log.events, all);
        for (const auto& p : players) {
            // For the walls this expects true on each player, since they stay open after the
            // timer; for the other timed kinds it expects false.
            EXPECT_EQ(c.affected(*p), c.forAllPlayers && !c.undoneAtEnd);
        }
        // A false probe alone could hide a switch from one altered steering to another, so these
        // two kinds must also be back to fully normal steering.
        if (c.type == POWER_UP_CHANGE_CONTROLS || c.type == POWER_UP_JUST_CURVES) {
            EXPECT_TRUE(normalControls(*players[0]));
        }

        // Time passing after the end must not post the end event a second time.
        powerUp->update(30.0f);
        EXPECT_EQ(log.events, all);
    }
}

TEST_F(PowerUpKindsTest, AValueOutsideTheKindsIsNamedInvincible) {
    struct Unknown : SpeedUpPowerUp {
        using SpeedUpPowerUp::SpeedUpPowerUp;
        // Only the reported type changes; the object is still a speed-up. The expected name
        // therefore shows that the name follows getType() and not the class.
        PowerUpType getType() const override { return static_cast<PowerUpType>(7); }
    };
    EXPECT_EQ(Unknown({0, 0}, {}).getPowerupName(), "powerup_invincible");
}

TEST_F(PowerUpKindsTest, KindsForAllPlayersActOnWaitingPlayersToo) {
    PlayerList players = playingPlayers(2);
    // Set before the activation, so an effect that skipped players who are not playing would leave
    // this one unreversed.
    players[1]->changePlayerStateTo(PlayerModel::WAITING);
    boost::shared_ptr<PowerUp> powerUp = makePowerUp(POWER_UP_CHANGE_CONTROLS);
    powerUp->activateWithPlayers(players);
    EXPECT_TRUE(reversed(*players[1]));
}

TEST_F(PowerUpKindsTest, AddPointForAWaitingPlayerAddsNothingButPostsBothEvents) {
    PlayerList players = playingPlayers(1);
    players[0]->changePlayerStateTo(PlayerModel::WAITING);
    EventLog log;
    boost::shared_ptr<PowerUp> powerUp = makePowerUp(POWER_UP_ADD_POINT);
    powerUp->activateWithPlayer(players[0]);
    EXPECT_EQ(players[0]->getPoints(), 0u);
    EXPECT_TRUE(powerUp->isDeactivated());
    // Both posts come although the score stayed at 0, so a listener cannot take the gained-point
    // event as proof of a point.
    EXPECT_EQ(log.events, (std::vector<std::string>{EVENT_POWERUP_ADDPOINT, EVENT_PLAYER_GAINED_POINT}));
}

TEST_F(PowerUpKindsTest, StackedSpeedUpsMultiplyAndEndOnceStraightBackToTheBaseSpeed) {
    PlayerList players = playingPlayers(1);
    PlayerModel& p = *players[0];
    const float base = p.getDefaultSpeed();
    EventLog log;
    boost::shared_ptr<PowerUp> speedUp = makePowerUp(POWER_UP_SPEED_UP);
    speedUp->activateWithPlayer(players[0]);
    speedUp->update(2.0f);
    speedUp->extendEffect();
    // Two factors of 1.8 give 3.24. The time left is 5 - 2 + 5 = 8 s, one common timer for both
    // boosts.
    EXPECT_NEAR(p.getSpeed(), base * 3.24f, 1e-3f);
    EXPECT_NEAR(speedUp->getTimer().getRemainingTime(), 8.0f, 1e-4f);

    speedUp->update(7.75f);
    EXPECT_TRUE(speedUp->isActivated());
    speedUp->update(0.25f);
    EXPECT_TRUE(speedUp->isDeactivated());
    // Both boosts end together: the speed does not pause at 1.8 times the base, and the extension
    // adds neither a start nor an end event.
    EXPECT_FLOAT_EQ(p.getSpeed(), base);
    EXPECT_EQ(log.events, (std::vector<std::string>{EVENT_POWERUP_SPEED_STARTED, EVENT_POWERUP_SPEED_ENDED}));
}

TEST_F(PowerUpKindsTest, ExtendingAddsTheKindsTimeToTheRemainingTime) {
    struct Case {
        PowerUpType type;
        // Invincible gives 8 - 1 + 8 = 15 and speed 5 - 1 + 5 = 9. Change-controls and
        // break-through-walls stay at 5 - 1 = 4, so extending them gains no time.
        float remainingAfterExtension;  // activated, 1 s passed, then extended
    };
    for (const Case& c :
         {Case{POWER_UP_INVINCIBLE, 15.0f}, Case{POWER_UP_SPEED_UP, 9.0f}, Case{POWER_UP_JUST_CURVES, 15.0f},
          Case{POWER_UP_CHANGE_CONTROLS, 4.0f}, Case{POWER_UP_BREAK_THROUGH_WALLS, 4.0f}}) {
        SCOPED_TRACE(c.type);
        PlayerList players = playingPlayers(2);
        boost::shared_ptr<PowerUp> powerUp = makePowerUp(c.type);
        activate(*powerUp, players);
        powerUp->update(1.0f);
        powerUp->extendEffect();
        EXPECT_NEAR(powerUp->getTimer().getRemainingTime(), c.remainingAfterExtension, 1e-4f);
        EXPECT_TRUE(powerUp->isActivated());
    }
}

TEST_F(PowerUpKindsTest, TwoChangeControlsRunOnTheirOwnAndTheFirstToEndRestoresEveryone) {
    PlayerList players = playingPlayers(3);
    EventLog log;
    boost::shared_ptr<PowerUp> first = makePowerUp(POWER_UP_CHANGE_CONTROLS);
    boost::shared_ptr<PowerUp> second = makePowerUp(POWER_UP_CHANGE_CONTROLS);
    first->activateWithPlayers(players);
    first->update(2.0f);
    second->activateWithPlayers(players);

    // The first began 2 s earlier, so it reaches its 5 s here while the second has run 3 s and has
    // 2 s left. Its end restores the controls for all players, though the second is still active.
    first->update(3.0f);
    second->update(3.0f);
    EXPECT_TRUE(first->isDeactivated());
    EXPECT_TRUE(second->isActivated());
    for (const auto& p : players) {
        EXPECT_TRUE(normalControls(*p));
    }
    EXPECT_EQ(log.count(EVENT_POWERUP_INVERSE_CONTROLS_ENDED), 1);

    // The second still ends at its own time and posts its own end event, with the controls already
    // normal.
    second->update(2.0f);
    EXPECT_TRUE(second->isDeactivated());
    EXPECT_EQ(log.count(EVENT_POWERUP_INVERSE_CONTROLS_STARTED), 2);
    EXPECT_EQ(log.count(EVENT_POWERUP_INVERSE_CONTROLS_ENDED), 2);
}

TEST_F(PowerUpKindsTest, ControlKindsShareOneReplaceFunctionTheLaterOverridesTheFirstEndResets) {
    PlayerList players = playingPlayers(2);
    boost::shared_ptr<PowerUp> inverse = makePowerUp(POWER_UP_CHANGE_CONTROLS);
    boost::shared_ptr<PowerUp> curves = makePowerUp(POWER_UP_JUST_CURVES);
    inverse->activateWithPlayers(players);
    curves->activateWithPlayers(players);
    EXPECT_TRUE(justCurves(*players[1]));

    // Inverse ends at 5 s and resets the steering, which cuts the just-curves effect short
    // although that power-up has 3 s left and stays activated.
    inverse->update(5.0f);
    curves->update(5.0f);
    EXPECT_TRUE(curves->isActivated());
    for (const auto& p : players) {
        EXPECT_TRUE(normalControls(*p));
    }
}

TEST_F(PowerUpKindsTest, EachBreakThroughWallsPickUpFlipsTheWallsWhichOutlastItsTime) {
    PlayerList players = playingPlayers(2);
    EventLog log;
    // The expected wall state after each pick-up. Each power-up has timed out before the next
    // starts, so the flips come from activations and not from an end.
    for (bool open : {true, false, true}) {
        SCOPED_TRACE(open);
        boost::shared_ptr<PowerUp> walls = makePowerUp(POWER_UP_BREAK_THROUGH_WALLS);
        walls->activateWithPlayers(players);
        walls->update(5.0f);
        EXPECT_TRUE(walls->isDeactivated());
        for (const auto& p : players) {
            EXPECT_EQ(p->isBreakingThroughWalls(), open);
        }
    }
    EXPECT_EQ(log.events, std::vector<std::string>(3, EVENT_POWERUP_NO_WALLS));
}

TEST_F(PowerUpKindsTest, StoppingAtRoundEndUndoesNothingAndPostsNoEndEvent) {
    for (const KindCase& c : kindCases()) {
        if (c.duration == 0.0f) {
            continue;
        }
        SCOPED_TRACE(c.name);
        PlayerList players = playingPlayers(2);
        boost::shared_ptr<PowerUp> powerUp = makePowerUp(c.type);
        activate(*powerUp, players);
        // Built after the activation, so the start event is not in it and an empty log means that
        // stopping posted nothing.
        EventLog log;
        powerUp->update(1.0f);
        powerUp->stopPowerUpWaiting();
        EXPECT_TRUE(powerUp->isDeactivated());
        EXPECT_FALSE(powerUp->getTimer().isRunning());
        powerUp->update(30.0f);
        EXPECT_TRUE(log.events.empty());
        // The effect is still on the player: stopping ends the power-up but does not clean up
        // after it.
        EXPECT_TRUE(c.affected(*players[0]));
    }
}

TEST_F(PowerUpKindsTest, AWaitingPowerUpNeverTimesOut) {
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.name);
        EventLog log;
        boost::shared_ptr<PowerUp> powerUp = makePowerUp(c.type);
        // Far beyond the longest duration in the table, 8 s, so a timer that ran while waiting
        // would show.
        powerUp->update(100.0f);
        EXPECT_TRUE(powerUp->isWaiting());
        EXPECT_TRUE(log.events.empty());
    }
}

}  // namespace
}  // namespace zeltrix
