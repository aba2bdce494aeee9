/*
 * Answers which way a player steered in a given step by walking that player's run lengths with a
 * cursor. The cursors belong to one round at a time, so steps asked for in order go on from the
 * last position instead of summing from the start.
 */
#include "replay/RecordedSteering.h"

#include "model/PlayerModel.h"

namespace zeltrix {

void RecordedSteering::steer(PlayerList& players, std::size_t round, std::size_t step) {
    for (std::size_t i = 0; i < players.size(); ++i) {
        players[i]->applySteering(directionAt(round, i, step));
    }
}

Direction RecordedSteering::directionAt(std::size_t round, std::size_t player, std::size_t step) {
    if (round >= record_.rounds.size() || player >= record_.rounds[round].steering.size()) {
        return DIRECTION_STRAIGHT;
    }
    const std::vector<SteeringRun>& runs = record_.rounds[round].steering[player];
    if (round != round_ || cursors_.size() != record_.rounds[round].steering.size()) {
        round_ = round;
        cursors_.assign(record_.rounds[round].steering.size(), Cursor{});
    }
    Cursor& cursor = cursors_[player];
    // Steps come in order; any other order starts the walk again.
    if (step < cursor.firstStep) {
        cursor = Cursor{};
    }
    // With runs of 3 left and 2 right, step 2 stays in the first run, step 3 moves on to the
    // second with firstStep 3, and step 5 passes both and steers straight.
    while (cursor.run < runs.size() && step >= cursor.firstStep + runs[cursor.run].steps) {
        cursor.firstStep += runs[cursor.run].steps;
        ++cursor.run;
    }
    return cursor.run < runs.size() ? runs[cursor.run].direction : DIRECTION_STRAIGHT;
}

}  // namespace zeltrix
