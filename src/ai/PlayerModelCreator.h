#pragma once

#include <boost/shared_ptr.hpp>

#include "model/SharedEnums.h"

namespace zeltrix {

class AIRenderHelper;
class PlayerModel;

// Builds the three kinds of player a match seats. Each CPU player gets its own heuristic,
// step cost, A* and goal chooser; all share the process-wide grid (made here on first use,
// so call on the main thread). The CPU players start in AIPlayer's default planning mode.
class PlayerModelCreator {
public:
    PlayerModelCreator() = delete;

    // A human player.
    static boost::shared_ptr<PlayerModel> createPlayer(PlayerNumber number, float speed, float radius);
    // The easy CPU player: always makes for the emptiest block of the field.
    static boost::shared_ptr<PlayerModel> createDefaultAIPlayer(PlayerNumber number, float speed,
                                                                float radius);
    // The hard CPU player: makes for the most attractive power-up first. renderHelper may be
    // null; if not, it keeps the player's latest plan and is retained by the player.
    static boost::shared_ptr<PlayerModel> createBetterPowerUpFindingAIPlayer(PlayerNumber number, float speed,
                                                                             float radius,
                                                                             AIRenderHelper* renderHelper);
};

}  // namespace zeltrix
