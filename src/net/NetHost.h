#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/PlayerList.h"
#include "net/Lobby.h"
#include "net/NetClock.h"
#include "net/NetEvent.h"
#include "net/Traffic.h"
#include "replay/MatchRecord.h"
#include "replay/SteeringSource.h"
#include "replay/StepObserver.h"

namespace zeltrix {
class PlayerModel;
}

namespace zeltrix::net {

struct HostOptions {
    std::uint16_t port = 0;   // 0: any free port (read it back with NetHost::port)
    std::string bindAddress;  // empty: every interface; "127.0.0.1" for loopback only
    std::string password;     // empty: none asked
    std::string hostName = "host";
    // How long ENet waits for a silent guest before it gives up on it.
    std::uint32_t peerTimeoutMinMs = 2000;
    std::uint32_t peerTimeoutMaxMs = 5000;
    NetClock clock;  // unset: steadyNetClock()
};

// The options a match starts with, as the host chose them.
struct MatchOptions {
    unsigned pointsForVictory = 10;
    unsigned speedSetting = 5;
    unsigned radiusSetting = 5;
    std::vector<PowerUpType> powerUps;  // in type order
};

// The host of an online match: a lobby guests join, then the match every machine runs in
// lockstep from the same origin. The host's MatchStepper never waits for a guest in normal
// play: before each step it steers the guests' seats with their newest steering; after it,
// every seat's steering goes to the guests. It waits only for a guest that has gone silent
// for 0.5 s or fallen more than kMaxLeadSteps behind. Main thread only; pump once a frame.
class NetHost {
public:
    static constexpr std::size_t kMaxLeadSteps = 90;

    // Opens the ENet host; nullptr with error set when the port cannot be had.
    static std::unique_ptr<NetHost> open(const HostOptions& options, std::string& error);
    ~NetHost();
    NetHost(const NetHost&) = delete;
    NetHost& operator=(const NetHost&) = delete;

    // The port it listens on.
    std::uint16_t port() const;

    // Receives and sends what is due. waitMs > 0 blocks up to that long for the first packet.
    void pump(std::uint32_t waitMs = 0);
    // What happened since the last call, in order.
    std::vector<NetEvent> takeEvents();

    const Lobby& lobby() const;
    // The host's own seats (HostPlayer, EasyCpu, HardCpu, Empty) where no guest sits;
    // refused (false) while a match runs.
    bool setSeat(int seat, SeatHolder holder, const std::string& name = {});

    // Starts a match: MatchOrigin::begin (a fresh seed) with the lobby's seats and these
    // options, sent to every guest reliably. The scene builds the match from the returned
    // start (the seats of guests as plain PlayerModels it does not steer) and hands the
    // stepper steering() and observer(). nullopt when fewer than two seats are filled or a
    // match runs.
    std::optional<MatchRecord> startMatch(const MatchOptions& options);
    // From startMatch until backToLobby.
    bool matchRunning() const;
    // The number of the match that runs or ran last, from 0.
    std::uint32_t matchNumber() const;
    // Every guest of the match holds all of its steps and sent every round end, each
    // compared: the guests have seen the winner too.
    bool guestsCaughtUp() const;
    // Once the match has its winner: back to the lobby with the guests that are still there,
    // each told so and sent the seats. A seat a CPU player took over from a guest that went
    // is empty again; the host's own seats and CPU players stay as it set them. Lets go of
    // the player list and CPU factory lent for the match. False while a round can still
    // come (no match, or one without its winner).
    bool backToLobby();

    // For the host's MatchStepper: steers the guests' seats (the host's own players steer
    // themselves); ready() is false while the match waits for a guest.
    SteeringSource& steering();
    // Also for that stepper: sends each step's steering and checks the guests' round ends.
    // Chain it with a recorder through StepObservers.
    StepObserver& observer();
    // The scene's player list, in the match's order, lent until the match ends.
    void attachPlayers(PlayerList& players);

    // Makes the hard CPU player that takes over a seat whose guest left or was dropped (the
    // caller owns the AI: net sees only PlayerModel). The seat goes straight until the round
    // that runs (or comes next) ends; then the host puts the factory's player in the list in
    // its place with its points and reports SeatToCpu, and every guest puts a plain player
    // there at the same round end. Making a player draws from the match's random sequence:
    // the factory must make exactly one player and draw nothing else. Without a factory the
    // seat keeps going straight.
    using CpuFactory = std::function<boost::shared_ptr<PlayerModel>(PlayerNumber)>;
    void setCpuFactory(CpuFactory factory);

    // The host's countdown to round `round` (from 0) began: guests may show theirs.
    void beginCountdown(std::size_t round);

    // Names the guest the match waits for, if it waits.
    std::optional<std::string> waitingFor() const;
    // ENet's byte counts with one guest, each way; nullopt for a seat no guest holds.
    std::optional<Traffic> trafficWith(int guest) const;

    // Tells every guest the host left, flushes and closes.
    void close();

private:
    class Impl;
    explicit NetHost(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace zeltrix::net
