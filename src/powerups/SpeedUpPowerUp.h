#pragma once

#include "powerups/PowerUp.h"

namespace zeltrix {

// Speeds its player up by Constants::playerSpeedUpFactor() for Constants::powerUpDuration().
// Taken again by the same player while running, it gains that time and the factor once more;
// at the end the player drops straight back to its base speed.
class SpeedUpPowerUp : public PowerUp {
public:
    using PowerUp::PowerUp;

    void activateWithPlayer(PlayerPtr taker) override;
    void activateWithPlayers(const PlayerList& /*everyone*/) override {}
    void deactivate() override;
    void extendEffect() override;
    bool isForAllPlayers() const override { return false; }
    PowerUpType getType() const override { return POWER_UP_SPEED_UP; }
};

}  // namespace zeltrix
