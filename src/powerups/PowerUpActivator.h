#pragma once

#include <boost/shared_ptr.hpp>
#include <vector>

#include "platform/engine/Node.h"
#include "powerups/PowerUp.h"
#include "powerups/PowerUpActivatorDelegate.h"
#include "powerups/PowerUpCreator.h"

namespace zeltrix {

// Keeps the power-ups of a match: while a round runs, Constants::powerUpMaxCount() of them,
// waiting and running together, at spread-out places; finds pick-ups, starts or lengthens
// effects, advances timers and replaces finished power-ups in the same frame.
//
// A node with its own per-frame step, paused from creation until "EVENT_GAME_ROUND_STARTED"
// and again after "EVENT_GAME_ROUND_ENDED", which stops and drops every power-up without
// ending its effect. The player list is the match's, read by reference: it must outlive the
// activator. Each power-up placed gets a PowerUpRenderer child. The delegate is not owned.
// Main thread only.
class PowerUpActivator : public engine::Node {
public:
    using PowerUpPtr = boost::shared_ptr<PowerUp>;

    // enabledTypes must not be empty. Returns the activator autoreleased.
    static PowerUpActivator* create(PlayerList& matchPlayers, const std::vector<PowerUpType>& enabledTypes,
                                    PowerUpActivatorDelegate* newDelegate);
    ~PowerUpActivator() override;

    void update(float seconds) override;

    virtual void onRoundStarted(engine::Ref* object);
    virtual void onRoundEnded(engine::Ref* object);
    // Activates the first waiting power-up in the list that a playing player's head touches.
    virtual void checkIfPlayerHitPowerUp(boost::shared_ptr<PlayerModel> player);
    virtual void activatePowerUpForPlayer(boost::shared_ptr<PlayerModel> player, PowerUpPtr powerUp);
    virtual void removeDeactivatedPowerUps();
    // Places one new power-up at a good position, enters it into the grid, adds its renderer.
    virtual void createNewPowerUps();
    virtual void updateAllPowerUps(float seconds);
    virtual void refillThePowerUpList();
    virtual void checkIfPlayersHitsPowerUps();
    virtual void deactivateAllAndRemoveAllPowerUps();
    // Lengthens that player's running power-ups of pickedUp's kind and consumes pickedUp;
    // false when none runs.
    virtual bool extendEffectForPlayer(boost::shared_ptr<PlayerModel> player, PowerUpPtr pickedUp);
    // Only just-curves power-ups merge across players; false for the other kinds.
    virtual bool extendEffectForAllPlayers(PowerUpPtr pickedUp);

    // A point in the next of three vertical strips of the field less a 50-unit margin; the
    // strips are taken in turn, process-wide.
    static engine::Vec2 randomPowerUpPosition();
    // The strip the next random position lies in (0..2): part of a match's start, so a
    // replay can begin where its match began. Other values are taken modulo 3.
    static int currentStripIndex();
    static void setStripIndex(int index);
    // Of ten candidates, the one farthest in total from the present power-ups; an eleventh
    // draw when none beats 0 (an empty list).
    virtual engine::Vec2 goodRandomPowerUpPosition();

    void setDelegate(PowerUpActivatorDelegate* newDelegate) { delegate_ = newDelegate; }
    const std::vector<PowerUpPtr>& getPowerUps() const { return powerUps_; }
    // True between rounds, when the per-frame step does nothing.
    bool isBetweenRounds() const { return paused_; }

protected:
    // Registers for the round events and schedules the step; create() also autoreleases.
    PowerUpActivator(PlayerList& matchPlayers, const std::vector<PowerUpType>& enabledTypes);

private:
    PlayerList& players_;
    boost::shared_ptr<PowerUpCreator> creator_;
    std::vector<PowerUpPtr> powerUps_;
    bool paused_;
    PowerUpActivatorDelegate* delegate_;
};

}  // namespace zeltrix
