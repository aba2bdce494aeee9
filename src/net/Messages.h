#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/SharedEnums.h"
#include "net/Lobby.h"
#include "replay/MatchRecord.h"

namespace zeltrix::net {

// The wire protocol's fixed numbers. A packet is a 3-byte header (kMagic, kProtocolVersion,
// the message type) and the message's fields; see PacketCodec.
inline constexpr std::uint8_t kMagic = 0x5a;
inline constexpr std::uint8_t kProtocolVersion = 2;
inline constexpr std::size_t kMaxPacketBytes = 1024;
inline constexpr std::size_t kMaxNameBytes = 16;
inline constexpr std::size_t kMaxPasswordBytes = 64;
inline constexpr std::size_t kMaxFramesPerPacket = 64;
inline constexpr std::uint32_t kMaxRounds = 4096;
// Matches one lobby plays, numbered from 0; every message of a match names its number, so
// a late packet of the last one is told apart from the next one's.
inline constexpr std::uint32_t kMaxMatches = 65536;
// An hour of one round, as a match record allows.
inline constexpr std::uint32_t kMaxRoundSteps = 60 * 60 * 60;

// ENet channels: lobby, start and round ends reliably and in order; steering unreliably,
// each packet repeating what the other side has not confirmed (a late older one is dropped).
inline constexpr std::uint8_t kReliableChannel = 0;
inline constexpr std::uint8_t kSteeringChannel = 1;
inline constexpr std::size_t kChannelCount = 2;

// Guest to host, first: who comes, from which build, with which password.
struct Hello {
    std::string build;
    std::string password;
    std::vector<std::string> names;  // 1..4, one per local player

    bool operator==(const Hello&) const = default;
};

// Host to guest: let in as `guest` (1..3).
struct Welcome {
    std::uint8_t guest = 0;
    std::string hostName;

    bool operator==(const Welcome&) const = default;
};

struct LobbyState {
    std::array<LobbySeat, Lobby::kSeats> seats{};

    bool operator==(const LobbyState&) const = default;
};

// Host to guest: match `match` begins from this start (no rounds).
struct MatchStart {
    std::uint32_t match = 0;
    MatchRecord origin;

    bool operator==(const MatchStart&) const = default;
};

// Host to guest: every seat's steering in the steps firstStep.. of round `round`, as the
// host ran them. One entry per step, seat s in bits 2s..2s+1 (STRAIGHT, LEFT, RIGHT).
// replacedAtEnd: bit s set when seat s's player is replaced by a CPU player at the end of
// this round (its guest went); every packet of the round sent since says so.
struct Frames {
    std::uint32_t match = 0;
    std::uint32_t round = 0;
    std::uint32_t firstStep = 0;
    std::uint8_t replacedAtEnd = 0;
    std::vector<std::uint8_t> steps;

    bool operator==(const Frames&) const = default;
};

// Guest to host: the host's steering it holds (every step of the rounds before `round` and
// the steps before `nextStep` of that one) and what its own players steer now.
struct Steering {
    struct Seat {
        std::uint8_t seat = 0;
        Direction direction = DIRECTION_STRAIGHT;

        bool operator==(const Seat&) const = default;
    };
    std::uint32_t match = 0;
    std::uint32_t round = 0;
    std::uint32_t nextStep = 0;
    std::vector<Seat> seats;  // 0..4, each seat once

    bool operator==(const Steering&) const = default;
};

// Guest to host: its round `round` ended after `steps` steps with this MatchStateHash.
struct RoundEnd {
    std::uint32_t match = 0;
    std::uint32_t round = 0;
    std::uint32_t steps = 0;
    std::uint64_t hash = 0;

    bool operator==(const RoundEnd&) const = default;
};

// Host to guest: the host's countdown to round `round` began.
struct Countdown {
    std::uint32_t round = 0;

    bool operator==(const Countdown&) const = default;
};

// Host to guest: match `match` has its winner and the host is back in the lobby; the seats
// follow as LobbyState, the next match as MatchStart.
struct BackToLobby {
    std::uint32_t match = 0;

    bool operator==(const BackToLobby&) const = default;
};

// Either way: nothing new, still here.
struct Ping {
    bool operator==(const Ping&) const = default;
};

using Message = std::variant<Hello, Welcome, LobbyState, MatchStart, Frames, Steering, RoundEnd, Ping,
                             Countdown, BackToLobby>;

// A name as the wire carries it: at most kMaxNameBytes, printable ASCII (others become
// '?'); `fallback` when nothing is left.
std::string fitName(std::string_view name, std::string_view fallback);

// A frame entry's steering of one seat.
Direction seatDirection(std::uint8_t frame, int seat);
std::uint8_t withSeatDirection(std::uint8_t frame, int seat, Direction direction);

}  // namespace zeltrix::net
