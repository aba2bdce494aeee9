#pragma once

namespace zeltrix {

// Where a match stands; the values are fixed.
enum GameState {
    GAME_STATE_PLAYING = 0,   // a round runs
    GAME_STATE_WAITING = 1,   // between rounds, and before the first
    GAME_STATE_FINISHED = 2,  // the match has a winner; final
};

}  // namespace zeltrix
