#pragma once

#include "platform/engine/Vec2.h"

namespace zeltrix {

class PlayerModel;

// Told by the match logic where each player starts a new round (the match scene puts a
// start-position marker there). Not owned by the logic.
class CurveGameLogicDelegate {
public:
    virtual ~CurveGameLogicDelegate() = default;
    virtual void curveGameLogicNewPlayerAtPosition(const PlayerModel& player,
                                                   const engine::Vec2& position) = 0;
};

}  // namespace zeltrix
