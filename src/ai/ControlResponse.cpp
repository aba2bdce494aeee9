#include "ai/ControlResponse.h"

#include "model/PlayerModel.h"

namespace zeltrix {

ControlResponse::ControlResponse(const PlayerModel& steered) : player_(steered) {}

Direction ControlResponse::moveAfter(Direction command) const {
    const Direction replaced = player_.getDirectionReplaceFunction()(command);
    return replaced == DIRECTION_KEEP ? player_.getMoveDirection() : replaced;
}

std::optional<Direction> ControlResponse::commandFor(Direction move) const {
    // The plain command first, so that with the identity function the command is the move.
    for (const Direction command : {move, DIRECTION_STRAIGHT, DIRECTION_LEFT, DIRECTION_RIGHT}) {
        if (moveAfter(command) == move) {
            return command;
        }
    }
    return std::nullopt;
}

}  // namespace zeltrix
