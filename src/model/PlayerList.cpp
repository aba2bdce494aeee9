/*
 * Counts by asking each player in turn; an empty list gives 0, and entries must not be null.
 */
#include "model/PlayerList.h"

#include "model/PlayerModel.h"

namespace zeltrix {

std::size_t countHumanPlayers(const PlayerList& players) {
    std::size_t humans = 0;
    for (const auto& player : players) {
        if (!player->isCPUPlayer()) {
            ++humans;
        }
    }
    return humans;
}

}  // namespace zeltrix
