#pragma once

#include "powerups/PowerUp.h"

namespace zeltrix {

// Each pick-up flips every player's wall-breaking flag: the first opens the walls, the next
// closes them. The end of its Constants::changeControlsDuration() timer only takes the power-up
// out of play; the walls stay as they are until the next pick-up or the players' reset.
class BreakThroughWallsPowerUp : public PowerUp {
public:
    using PowerUp::PowerUp;

    void activateWithPlayer(PlayerPtr /*taker*/) override {}
    void activateWithPlayers(const PlayerList& everyone) override;
    void deactivate() override;
    void extendEffect() override;
    bool isForAllPlayers() const override { return true; }
    PowerUpType getType() const override { return POWER_UP_BREAK_THROUGH_WALLS; }

    // A copy of the list it was activated with, in that order.
    const PlayerList& getAffectedPlayers() const { return affectedPlayers; }

private:
    PlayerList affectedPlayers;
};

}  // namespace zeltrix
