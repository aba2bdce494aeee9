#pragma once

#include <optional>

#include "model/SharedEnums.h"

namespace zeltrix {

class PlayerModel;

// What a steering command really does to a player at this moment: the command goes through
// the player's replace function, and DIRECTION_KEEP leaves the move it has. Power-ups swap
// that function (reversed controls, turning only) and a later one may override an earlier
// one, so only the function itself tells which command gives which move.
class ControlResponse {
public:
    explicit ControlResponse(const PlayerModel& steered);

    // The move the head makes after the command.
    Direction moveAfter(Direction command) const;
    // A command that gives the move; none when no command can (going straight while only
    // turning is allowed and the head turns).
    std::optional<Direction> commandFor(Direction move) const;

private:
    const PlayerModel& player_;
};

}  // namespace zeltrix
