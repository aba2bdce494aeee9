#pragma once

#include <cstdint>
#include <string>

namespace zeltrix::net {

// Why a link ended, sent as ENet's disconnect data. 0 is what ENet reports when the other
// side went silent.
enum class DisconnectReason : std::uint32_t {
    ConnectionLost = 0,
    HostLeft = 1,
    GuestLeft = 2,
    WrongPassword = 3,
    LobbyFull = 4,
    MatchRunning = 5,
    WrongVersion = 6,
    OtherBuild = 7,
    BadPacket = 8,
    SeatNotYours = 9,
    Flood = 10,
    OutOfStep = 11,
    NoFreeSeats = 12,
    TooSlow = 13,
};

// Any value ENet hands over; unknown ones read as ConnectionLost.
DisconnectReason disconnectReasonFrom(std::uint32_t data);
// One line for the screen, e.g. "the host left".
std::string describe(DisconnectReason reason);

}  // namespace zeltrix::net
