#pragma once

#include <boost/shared_ptr.hpp>
#include <cstddef>

#include "model/PlayerList.h"

namespace zeltrix {
class PlayerModel;
}

namespace zeltrix::net {

// Puts `replacement` in the list at `index`, between two rounds, as the player it replaces
// stood: its points and its state. Answers the player it replaced. Every machine of a match
// does it at the same round end, with a replacement made there (making a player draws from
// the match's random sequence), so that their matches stay the same.
boost::shared_ptr<PlayerModel> takeOverSeat(PlayerList& players, std::size_t index,
                                            boost::shared_ptr<PlayerModel> replacement);

}  // namespace zeltrix::net
