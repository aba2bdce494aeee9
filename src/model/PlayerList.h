#pragma once

#include <boost/shared_ptr.hpp>
#include <cstddef>
#include <vector>

namespace zeltrix {

class PlayerModel;

// The players of a match in slot order, owned by the match scene and lent by reference to
// the match logic and the power-up activator.
using PlayerList = std::vector<boost::shared_ptr<PlayerModel>>;

// How many of the players are not CPU players.
std::size_t countHumanPlayers(const PlayerList& players);

}  // namespace zeltrix
