#pragma once

#include "powerups/PowerUp.h"

namespace zeltrix {

// One extra point for its player, if playing. Deactivates itself within its activation; no timer.
class AddPointPowerUp : public PowerUp {
public:
    using PowerUp::PowerUp;

    void activateWithPlayer(PlayerPtr taker) override;
    void activateWithPlayers(const PlayerList& /*everyone*/) override {}
    void deactivate() override;
    void extendEffect() override;
    bool isForAllPlayers() const override { return false; }
    PowerUpType getType() const override { return POWER_UP_ADD_POINT; }
};

}  // namespace zeltrix
