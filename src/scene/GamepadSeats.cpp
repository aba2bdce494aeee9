/*
 * Keeps the seats in one map keyed by gamepad, and searches its values to go from seat to pad.
 */
#include "scene/GamepadSeats.h"

#include <map>

namespace zeltrix {

namespace {
std::map<int, PlayerNumber>& claims() {
    static std::map<int, PlayerNumber> byGamepad;
    return byGamepad;
}
}  // namespace

void GamepadSeats::claim(int gamepad, PlayerNumber seat) {
    auto& all = claims();
    // Assigning by key replaces only this pad's old seat; another pad holding the seat has to be
    // erased first, or gamepadOf could find two.
    std::erase_if(all, [seat](const auto& entry) { return entry.second == seat; });
    all[gamepad] = seat;
}

void GamepadSeats::release(int gamepad) {
    claims().erase(gamepad);
}

void GamepadSeats::clear() {
    claims().clear();
}

std::optional<PlayerNumber> GamepadSeats::seatOf(int gamepad) {
    auto it = claims().find(gamepad);
    if (it == claims().end()) {
        return std::nullopt;
    }
    return it->second;
}

int GamepadSeats::gamepadOf(PlayerNumber seat) {
    for (const auto& [gamepad, claimed] : claims()) {
        if (claimed == seat) {
            return gamepad;
        }
    }
    return -1;
}

}  // namespace zeltrix
