#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/PlayerList.h"
#include "model/SharedEnums.h"
#include "net/Lobby.h"
#include "net/NetClock.h"
#include "net/NetEvent.h"
#include "net/Traffic.h"
#include "replay/MatchRecord.h"
#include "replay/SteeringSource.h"
#include "replay/StepObserver.h"

namespace zeltrix::net {

struct JoinOptions {
    std::string host = "127.0.0.1";  // a name or an address
    std::uint16_t port = 0;
    std::string password;
    // This machine's players, one name each (1..4): each takes a seat.
    std::vector<std::string> playerNames{"guest"};
    std::uint32_t peerTimeoutMinMs = 2000;
    std::uint32_t peerTimeoutMaxMs = 5000;
    NetClock clock;  // unset: steadyNetClock()
};

// A guest of an online match. It joins a host's lobby, receives the match's origin and
// then, step by step, every seat's steering as the host ran it. Its MatchStepper runs step
// s of a round only once the host's steering for it is here (steering().ready), and runs
// extra steps to catch up when behind. Its own players' steering goes up to the host with
// setLocalSteering. Main thread only; pump once a frame.
class NetGuest {
public:
    // Starts connecting; nullptr with error set when the name does not resolve or ENet
    // cannot start. Whether the host lets it in comes later: the lobby, or HostGone.
    static std::unique_ptr<NetGuest> connect(const JoinOptions& options, std::string& error);
    ~NetGuest();
    NetGuest(const NetGuest&) = delete;
    NetGuest& operator=(const NetGuest&) = delete;

    void pump(std::uint32_t waitMs = 0);
    std::vector<NetEvent> takeEvents();

    // In the host's lobby, with seats; false while connecting and once gone.
    bool joined() const;
    bool gone() const;
    // This guest's id (1..3) once joined, else 0.
    int guestId() const;
    const Lobby& lobby() const;
    // This guest's seats, lowest first, in the order of its player names.
    std::vector<int> ownSeats() const;

    // Set once the host started a match: the start to build it from (MatchOrigin::restore,
    // then every seat as a plain PlayerModel; nothing steers them but steering()). Empty
    // again when the host goes back to the lobby (BackInLobby): the match stops where it is
    // and the player list lent for it is let go; the next match sets it anew.
    const std::optional<MatchRecord>& origin() const;
    // The host's number of origin()'s match (from 0; the first a guest sees may be a later one).
    std::uint32_t matchNumber() const;
    // What one of this guest's own players steers now (before any power-up swaps it); other
    // seats are ignored.
    void setLocalSteering(int seat, Direction direction);
    // Whether the host has begun round `round` (from 0): its first step's steering is here.
    bool hostBegan(std::size_t round) const;
    // Whether the host's countdown to round `round` began (NetHost::beginCountdown), or the
    // round itself.
    bool hostCountingDown(std::size_t round) const;
    // ENet's smoothed round-trip time to the host.
    std::uint32_t roundTripMs() const;

    SteeringSource& steering();
    // Sends this machine's round-end hashes to the host; chain it with a recorder.
    StepObserver& observer();
    // The scene's player list, in the match's order, lent until the match ends. When the
    // host hands a seat to its CPU player, every guest puts a new plain player in that
    // seat's place at the same round end (points kept) and reports SeatToCpu: making a
    // player draws from the match's random sequence, so every machine must make one there.
    void attachPlayers(PlayerList& players);

    // Names the host if the match waits for it.
    std::optional<std::string> waitingFor() const;
    Traffic traffic() const;

    // Says goodbye to the host, flushes and closes.
    void leave();

private:
    class Impl;
    explicit NetGuest(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace zeltrix::net
