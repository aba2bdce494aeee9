#pragma once

// The names of the game events, posted through engine::NotificationCenter.
//
// No game event carries an object: every post passes only the name. Within one match step
// the events come in this order: for each player P in list order and each other player Q,
// first P and Q's head-on collision (HEAD_HEAD, GAINED_POINT), then Q's head scanning P's
// curve (PASSED_HOLE for every hole section touched, then HITS_OTHER_PLAYER and
// GAINED_POINT); after all Q, P's own curve (HITS_SELF, GAINED_POINT) and the walls
// (HITS_WALL, GAINED_POINT). Last comes GAME_FINISHED or GAME_ROUND_ENDED, never both.
// Starting a round posts GAME_STARTED (first round only), then GAME_ROUND_STARTED.

namespace zeltrix {

inline constexpr const char* EVENT_GAME_STARTED = "EVENT_GAME_STARTED";
inline constexpr const char* EVENT_GAME_ROUND_STARTED = "EVENT_GAME_ROUND_STARTED";
inline constexpr const char* EVENT_GAME_ROUND_ENDED = "EVENT_GAME_ROUND_ENDED";
inline constexpr const char* EVENT_GAME_FINISHED = "EVENT_GAME_FINISHED";

inline constexpr const char* EVENT_PLAYER_HITS_SELF = "EVENT_PLAYER_HITS_SELF";
inline constexpr const char* EVENT_PLAYER_HITS_OTHER_PLAYER = "EVENT_PLAYER_HITS_OTHER_PLAYER";
inline constexpr const char* EVENT_PLAYER_HITS_HEAD_HEAD = "EVENT_PLAYER_HITS_HEAD_HEAD";
inline constexpr const char* EVENT_PLAYER_HITS_WALL = "EVENT_PLAYER_HITS_WALL";
inline constexpr const char* EVENT_PLAYER_PASSED_HOLE = "EVENT_PLAYER_PASSED_HOLE";
inline constexpr const char* EVENT_PLAYER_GAINED_POINT = "EVENT_PLAYER_GAINED_POINT";

inline constexpr const char* EVENT_POWERUP_SPEED_STARTED = "EVENT_POWERUP_SPEED_STARTED";
inline constexpr const char* EVENT_POWERUP_SPEED_ENDED = "EVENT_POWERUP_SPEED_ENDED";
inline constexpr const char* EVENT_POWERUP_ADDPOINT = "EVENT_POWERUP_ADDPOINT";
inline constexpr const char* EVENT_POWERUP_INVERSE_CONTROLS_STARTED =
    "EVENT_POWERUP_INVERSE_CONTROLS_STARTED";
inline constexpr const char* EVENT_POWERUP_INVERSE_CONTROLS_ENDED = "EVENT_POWERUP_INVERSE_CONTROLS_ENDED";
inline constexpr const char* EVENT_POWERUP_NO_WALLS = "EVENT_POWERUP_NO_WALLS";
inline constexpr const char* EVENT_POWERUP_JUST_CURVES_STARTED = "EVENT_POWERUP_JUST_CURVES_STARTED";
inline constexpr const char* EVENT_POWERUP_JUST_CURVES_ENDED = "EVENT_POWERUP_JUST_CURVES_ENDED";
inline constexpr const char* EVENT_POWERUP_INVINCIBLE_STARTED = "EVENT_POWERUP_INVINCIBLE_STARTED";
inline constexpr const char* EVENT_POWERUP_INVINCIBLE_ENDED = "EVENT_POWERUP_INVINCIBLE_ENDED";

}  // namespace zeltrix
