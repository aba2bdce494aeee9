#pragma once

#include "powerups/PowerUp.h"

namespace zeltrix {

// Makes its player invincible for Constants::invincibleDuration(); taken again, it gains that time.
class InvinciblePowerUp : public PowerUp {
public:
    using PowerUp::PowerUp;

    void activateWithPlayer(PlayerPtr taker) override;
    void activateWithPlayers(const PlayerList& /*everyone*/) override {}
    void deactivate() override;
    void extendEffect() override;
    bool isForAllPlayers() const override { return false; }
    PowerUpType getType() const override { return POWER_UP_INVINCIBLE; }
};

}  // namespace zeltrix
