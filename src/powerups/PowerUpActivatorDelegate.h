#pragma once

#include <boost/shared_ptr.hpp>

namespace zeltrix {

class PlayerModel;
class PowerUp;

// Told of every pick-up, whether the power-up was activated or merged into a running one.
class PowerUpActivatorDelegate {
public:
    virtual ~PowerUpActivatorDelegate() = default;
    // A single-player power-up was picked up by player.
    virtual void powerUpActivatorPowerUpActivatedForPlayer(boost::shared_ptr<PowerUp> powerUp,
                                                           boost::shared_ptr<PlayerModel> player) = 0;
    // A power-up for all players was picked up.
    virtual void powerUpActivatorPowerUpActivatedForAllPlayers(boost::shared_ptr<PowerUp> powerUp) = 0;
};

}  // namespace zeltrix
