#pragma once

#include <cstddef>

#include "model/PlayerList.h"

namespace zeltrix {

// Gives every player of a match its steering for the next step: a record being replayed,
// or a stream received from elsewhere. Players without a source steer themselves (keys,
// touches, their own search).
class SteeringSource {
public:
    virtual ~SteeringSource() = default;
    // Sets each player's direction (PlayerModel::applySteering) for step `step` (from 0)
    // of round `round` (from 0). Players are in the match's order.
    virtual void steer(PlayerList& players, std::size_t round, std::size_t step) = 0;
    // Whether the steering of that step is known yet (a stream from elsewhere may lag);
    // the stepper does not run the step until it is.
    virtual bool ready(std::size_t round, std::size_t step) { return true; }
};

}  // namespace zeltrix
