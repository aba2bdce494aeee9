#pragma once

#include "powerups/PowerUp.h"

namespace zeltrix {

// Left and right are swapped for every player for Constants::changeControlsDuration(). A second
// one taken meanwhile runs on its own timer; whichever ends first gives every affected player
// the identity replace function back.
class ChangeControlsPowerUp : public PowerUp {
public:
    using PowerUp::PowerUp;

    void activateWithPlayer(PlayerPtr /*taker*/) override {}
    void activateWithPlayers(const PlayerList& everyone) override;
    void deactivate() override;
    void extendEffect() override;
    bool isForAllPlayers() const override { return true; }
    PowerUpType getType() const override { return POWER_UP_CHANGE_CONTROLS; }

    // A copy of the list it was activated with, in that order.
    const PlayerList& getAffectedPlayers() const { return affectedPlayers; }

private:
    PlayerList affectedPlayers;
};

}  // namespace zeltrix
