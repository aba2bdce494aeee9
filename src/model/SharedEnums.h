#pragma once

namespace zeltrix {

// The values are stored and compared as integers; they and their order are fixed. The
// underlying type is int, so a value outside the named ones is still a valid value.

enum Direction : int {
    DIRECTION_STRAIGHT = 0,
    DIRECTION_LEFT = 1,   // counter-clockwise
    DIRECTION_RIGHT = 2,  // clockwise
    DIRECTION_KEEP = 3,   // a player told this keeps its current direction
};

enum PlayerNumber : int {
    PLAYER_ONE = 0,
    PLAYER_TWO = 1,
    PLAYER_THREE = 2,
    PLAYER_FOUR = 3,
};

enum CurveGamePlayerType : int {
    PLAYER_TYPE_HUMAN = 0,
    PLAYER_TYPE_EASY_CPU = 1,
    PLAYER_TYPE_HARD_CPU = 2,
    PLAYER_TYPE_NONE = 3,  // empty seat: no player is created
};

enum PowerUpType : int {
    POWER_UP_INVINCIBLE = 0,
    POWER_UP_ADD_POINT = 1,
    POWER_UP_SPEED_UP = 2,
    POWER_UP_JUST_CURVES = 3,
    POWER_UP_CHANGE_CONTROLS = 4,
    POWER_UP_BREAK_THROUGH_WALLS = 5,
};

}  // namespace zeltrix
