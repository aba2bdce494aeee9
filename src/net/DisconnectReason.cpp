/*
 * Turns the number that arrives with a disconnect into a DisconnectReason, and a reason into words
 * for the screen. Both functions fall back to a lost connection for values they do not know, so a
 * received number can go through both without a check in between.
 */
#include "net/DisconnectReason.h"

namespace zeltrix::net {

DisconnectReason disconnectReasonFrom(std::uint32_t data) {
    // Relies on the values running from 0 to TooSlow without gaps: 13 gives TooSlow, 14 gives
    // ConnectionLost.
    return data <= static_cast<std::uint32_t>(DisconnectReason::TooSlow) ? static_cast<DisconnectReason>(data)
                                                                         : DisconnectReason::ConnectionLost;
}

std::string describe(DisconnectReason reason) {
    switch (reason) {
        case DisconnectReason::ConnectionLost:
            return "connection lost";
        case DisconnectReason::HostLeft:
            return "the host left";
        case DisconnectReason::GuestLeft:
            return "left";
        case DisconnectReason::WrongPassword:
            return "wrong password";
        case DisconnectReason::LobbyFull:
            return "the lobby is full";
        case DisconnectReason::MatchRunning:
            return "the match has already started";
        case DisconnectReason::WrongVersion:
            return "another version of the network protocol";
        case DisconnectReason::OtherBuild:
            return "another build of Zeltrix";
        case DisconnectReason::BadPacket:
            return "a malformed packet";
        case DisconnectReason::SeatNotYours:
            return "steered a seat it does not hold";
        case DisconnectReason::Flood:
            return "sent too much";
        case DisconnectReason::OutOfStep:
            return "out of step with the host";
        case DisconnectReason::NoFreeSeats:
            return "not enough free seats";
        case DisconnectReason::TooSlow:
            return "did not answer in time";
    }
    // Reached only by a value outside the named ones; without a default case, compilers can warn
    // about a reason that lacks its text.
    return "connection lost";
}

}  // namespace zeltrix::net
