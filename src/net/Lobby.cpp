/*
 * Keeps the four seats and the rules for who may take them. Guests gain seats through claim() and
 * lose them through release() or handToCpu(), while setHostSeat() changes the rest. The remaining
 * methods are derived from the seat array on each call, so no separate count can fall out of step
 * with it.
 */
#include "net/Lobby.h"

#include <algorithm>

namespace zeltrix::net {

bool Lobby::setHostSeat(int seat, SeatHolder holder, std::string name) {
    if (seat < 0 || seat >= kSeats || holder == SeatHolder::Guest) {
        return false;
    }
    LobbySeat& target = seats_[static_cast<std::size_t>(seat)];
    if (target.holder == SeatHolder::Guest) {
        return false;
    }
    // Replaces the whole seat, so a name passed along with a CPU or an empty seat is dropped.
    target = LobbySeat{holder, 0, holder == SeatHolder::HostPlayer ? std::move(name) : std::string()};
    return true;
}

std::optional<std::vector<int>> Lobby::claim(int guest, const std::vector<std::string>& names) {
    // Checked before any seat changes, so a refused claim leaves the lobby as it was. freeSeats()
    // must count the same holders as the two passes below, or there could be fewer seats than
    // names.
    if (guest < 1 || guest > kMaxGuests || names.empty() || static_cast<int>(names.size()) > freeSeats()) {
        return std::nullopt;
    }
    std::vector<int> taken;
    // Empty seats first, then those the host gave a CPU.
    for (const bool cpuSeats : {false, true}) {
        for (int seat = 0; seat < kSeats && taken.size() < names.size(); ++seat) {
            const SeatHolder holder = seats_[static_cast<std::size_t>(seat)].holder;
            const bool isCpu = holder == SeatHolder::EasyCpu || holder == SeatHolder::HardCpu;
            if ((cpuSeats && isCpu) || (!cpuSeats && holder == SeatHolder::Empty)) {
                taken.push_back(seat);
            }
        }
    }
    // Gives the names out in seat order, whichever pass found the seat: with seat 1 an easy CPU,
    // seat 2 empty and two names, the passes find 2, then 1, and the first name gets seat 1.
    std::sort(taken.begin(), taken.end());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        seats_[static_cast<std::size_t>(taken[i])] = LobbySeat{SeatHolder::Guest, guest, names[i]};
    }
    return taken;
}

std::vector<int> Lobby::release(int guest) {
    std::vector<int> held = seatsOf(guest);
    for (int seat : held) {
        seats_[static_cast<std::size_t>(seat)] = LobbySeat{};
    }
    return held;
}

std::vector<int> Lobby::handToCpu(int guest) {
    // Collected before the seats are overwritten, since seatsOf() finds them by their Guest
    // holder. The seats stay filled, so players() does not change, unlike after release().
    std::vector<int> held = seatsOf(guest);
    for (int seat : held) {
        seats_[static_cast<std::size_t>(seat)] = LobbySeat{SeatHolder::HardCpu, 0, {}};
    }
    return held;
}

std::vector<int> Lobby::seatsOf(int guest) const {
    std::vector<int> held;
    for (int seat = 0; seat < kSeats; ++seat) {
        const LobbySeat& s = seats_[static_cast<std::size_t>(seat)];
        if (s.holder == SeatHolder::Guest && s.guest == guest) {
            held.push_back(seat);
        }
    }
    return held;
}

std::array<CurveGamePlayerType, Lobby::kSeats> Lobby::seatTypes() const {
    std::array<CurveGamePlayerType, kSeats> types{};
    for (std::size_t seat = 0; seat < types.size(); ++seat) {
        switch (seats_[seat].holder) {
            case SeatHolder::Empty:
                types[seat] = PLAYER_TYPE_NONE;
                break;
            case SeatHolder::EasyCpu:
                types[seat] = PLAYER_TYPE_EASY_CPU;
                break;
            case SeatHolder::HardCpu:
                types[seat] = PLAYER_TYPE_HARD_CPU;
                break;
            case SeatHolder::HostPlayer:
            case SeatHolder::Guest:
                types[seat] = PLAYER_TYPE_HUMAN;
                break;
        }
    }
    return types;
}

int Lobby::freeSeats() const {
    // CPU seats count here and in players() too: a host player, an easy CPU, a guest and an empty
    // seat give 2 free seats and 3 players.
    return static_cast<int>(std::count_if(seats_.begin(), seats_.end(), [](const LobbySeat& seat) {
        return seat.holder == SeatHolder::Empty || seat.holder == SeatHolder::EasyCpu ||
               seat.holder == SeatHolder::HardCpu;
    }));
}

int Lobby::players() const {
    return static_cast<int>(std::count_if(seats_.begin(), seats_.end(), [](const LobbySeat& seat) {
        return seat.holder != SeatHolder::Empty;
    }));
}

}  // namespace zeltrix::net
