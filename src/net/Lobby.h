#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/SharedEnums.h"

namespace zeltrix::net {

// Who plays a seat.
enum class SeatHolder : std::uint8_t {
    Empty = 0,
    HostPlayer = 1,  // a person at the host's machine
    EasyCpu = 2,     // played on the host
    HardCpu = 3,     // played on the host
    Guest = 4,       // a person at a guest's machine
};

struct LobbySeat {
    SeatHolder holder = SeatHolder::Empty;
    int guest = 0;     // 1..3 when holder is Guest
    std::string name;  // the player's name; empty for CPU and empty seats

    bool operator==(const LobbySeat&) const = default;
};

// The four seats before and during a match. Guests' players take seats that are empty,
// then seats the host gave a CPU, lowest first; the host's own players keep theirs. Pure
// model: NetHost changes it and sends it; a guest holds the copy it last received.
class Lobby {
public:
    static constexpr int kSeats = 4;
    static constexpr int kMaxGuests = 3;

    const std::array<LobbySeat, kSeats>& seats() const { return seats_; }
    const LobbySeat& seat(int index) const { return seats_.at(static_cast<std::size_t>(index)); }

    // The host's choice for a seat no guest holds (HostPlayer, EasyCpu, HardCpu or Empty);
    // false for a guest's seat or a Guest holder.
    bool setHostSeat(int seat, SeatHolder holder, std::string name = {});
    // Seats for a guest's players, one per name; none (nullopt) when too few are free.
    std::optional<std::vector<int>> claim(int guest, const std::vector<std::string>& names);
    // The guest's seats back to empty (in a lobby); answers which they were.
    std::vector<int> release(int guest);
    // The guest's seats become hard CPU players (in a match); answers which they were.
    std::vector<int> handToCpu(int guest);
    std::vector<int> seatsOf(int guest) const;
    // The seat kinds a match starts with (MatchOrigin): people HUMAN, CPUs their level.
    std::array<CurveGamePlayerType, kSeats> seatTypes() const;
    // Seats a guest could still claim.
    int freeSeats() const;
    // Filled seats; a match needs two.
    int players() const;

    void replace(const std::array<LobbySeat, kSeats>& seats) { seats_ = seats; }
    bool operator==(const Lobby&) const = default;

private:
    std::array<LobbySeat, kSeats> seats_{};
};

}  // namespace zeltrix::net
