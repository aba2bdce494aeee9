#pragma once

#include "powerups/PowerUp.h"

namespace zeltrix {

// Every player can only turn for Constants::justCurvesDuration(); any player's pick-up while
// one runs lengthens it by that time. Its end installs the identity replace function in every
// affected player, also over one a change-controls power-up installed later.
class JustCurvesPowerUp : public PowerUp {
public:
    using PowerUp::PowerUp;

    void activateWithPlayer(PlayerPtr /*taker*/) override {}
    void activateWithPlayers(const PlayerList& everyone) override;
    void deactivate() override;
    void extendEffect() override;
    bool isForAllPlayers() const override { return true; }
    PowerUpType getType() const override { return POWER_UP_JUST_CURVES; }

    // A copy of the list it was activated with, in that order.
    const PlayerList& getAffectedPlayers() const { return affectedPlayers; }

private:
    PlayerList affectedPlayers;
};

}  // namespace zeltrix
