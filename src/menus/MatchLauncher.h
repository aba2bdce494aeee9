#pragma once

#include <functional>
#include <vector>

#include "model/SharedEnums.h"

namespace engine {
class Scene;
}

namespace zeltrix {

// What the options scene hands to the match.
struct MatchSetup {
    CurveGamePlayerType types[4] = {PLAYER_TYPE_NONE, PLAYER_TYPE_NONE, PLAYER_TYPE_NONE, PLAYER_TYPE_NONE};
    int pointsToVictory = 0;
    int curveSpeed = 0;
    int curveRadius = 0;
    std::vector<int> powerUps;  // enabled PowerUpType values, in type order
};

// The one place where the menus build the match scene: a CurveGameScene, unless another
// factory was installed (tests stand in for the match with it).
class MatchLauncher {
public:
    using Factory = std::function<engine::Scene*(const MatchSetup&)>;

    // An empty factory returns to the CurveGameScene.
    static void setFactory(Factory factory);
    static bool hasFactory();
    // The new match scene (autoreleased), or nullptr when it cannot be made.
    static engine::Scene* createMatchScene(const MatchSetup& setup);
};

}  // namespace zeltrix
