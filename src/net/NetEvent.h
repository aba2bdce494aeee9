#pragma once

#include <string>

namespace zeltrix::net {

// Something the link did since the last pump that the screen may want to show. Seats are
// 0..3; guest ids 1..3 (the host is 0).
struct NetEvent {
    enum class Kind {
        LobbyChanged,  // a seat's holder or name changed: read lobby() again
        GuestJoined,   // guest, name
        GuestLeft,     // guest, name, reason: in the lobby or in a match
        SeatToCpu,     // host only: seat now plays as a hard CPU (see NetHost::setCpuFactory)
        MatchStarted,  // guest: origin() is set; host: the start went out
        Stalled,       // nothing from `name` for 0.5 s: the match waits ("waiting for NAME")
        Resumed,       // packets from `name` again
        OutOfStep,     // host: guest's round end differed and it was dropped; guest: this guest was
        HostGone,      // guest only: the link to the host is over; reason says why in one line
        BackInLobby,  // the match is over and the lobby is back (host: backToLobby; guest: origin() is empty)
    };

    Kind kind = Kind::LobbyChanged;
    int guest = 0;
    int seat = -1;
    std::string name;
    std::string reason;
};

}  // namespace zeltrix::net
