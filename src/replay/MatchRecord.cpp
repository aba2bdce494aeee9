/*
 * Counts the filled seats, which is also the number of steering lists each recorded round holds.
 */
#include "replay/MatchRecord.h"

#include <algorithm>

namespace zeltrix {

std::size_t MatchRecord::playerCount() const {
    return static_cast<std::size_t>(std::count_if(
        seats.begin(), seats.end(), [](CurveGamePlayerType type) { return type != PLAYER_TYPE_NONE; }));
}

}  // namespace zeltrix
