/*
 * Swaps a player in the list for another that takes over its points and state.
 */
#include "net/SeatTakeover.h"

#include "model/PlayerModel.h"

namespace zeltrix::net {

boost::shared_ptr<PlayerModel> takeOverSeat(PlayerList& players, std::size_t index,
                                            boost::shared_ptr<PlayerModel> replacement) {
    boost::shared_ptr<PlayerModel> previous = players.at(index);
    // Points can only be added while playing.
    replacement->changePlayerStateTo(PlayerModel::PLAYING);
    // Points are added to those the replacement already has, so it must come with none to end up
    // equal.
    for (unsigned point = 0; point < previous->getPoints(); ++point) {
        replacement->addPointIfPlaying();
    }
    // The state is copied last, because the previous player's state may not allow adding points.
    replacement->changePlayerStateTo(previous->getPlayerState());
    players[index] = replacement;
    return previous;
}

}  // namespace zeltrix::net
