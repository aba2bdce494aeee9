#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menus/MatchLauncher.h"
#include "net/Lobby.h"
#include "net/NetEvent.h"
#include "net/NetGuest.h"
#include "net/NetHost.h"
#include "net/StepObservers.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "scene/OnlineMatchLink.h"

namespace zeltrix {

// How this machine hosts or joins.
struct OnlineHostSettings {
    std::uint16_t port = 0;   // 0: any free port
    std::string bindAddress;  // empty: every interface
    std::string password;
    std::string name = "host";
    // The host's own players sit at these seats (0..3); the others start empty.
    std::vector<int> ownSeats{0};
    // After the winner, WINS brings the host and its guests back to the lobby; off, it
    // leaves the match scene for the root and the caller goes on with netHost() itself.
    bool lobbyAfterMatch = true;
};
struct OnlineJoinSettings {
    std::string host;
    std::uint16_t port = 0;
    std::string password;
    std::string name = "guest";
};

// What an online game measured on this machine, for the soak's report.
struct OnlineFigures {
    std::vector<int> predictedFrames;  // a local turn to its predicted head on screen
    std::vector<int> confirmedFrames;  // the same turn to the host's step with it
    double roundSeconds = 0.0;         // of running rounds
    double stalledSeconds = 0.0;       // seconds of rounds with a wait of over 100 ms
    std::vector<std::uint64_t> roundHashes;
    std::vector<int> seatsToCpu;
    int outOfStep = 0;
    bool matchFinished = false;  // guests dropped (host) or this guest dropped for a differing round end
};

// One online game of this machine from the lobby through its matches: the link (NetHost or
// NetGuest), pumped once a frame by a scheduler entry of its own, so it keeps going while
// a dialog covers the match, and the match's side of it (OnlineMatchLink). The lobby and
// the match scenes share it; after a match's winner the lobby comes back over the title
// with the same link. When the last scene lets go, a host tells the guests it left and a
// guest says goodbye. A guest that loses its host posts the reason on the title
// (TitleNotice). Main thread only; the director must outlive it.
class OnlineSession : public OnlineMatchLink, public std::enable_shared_from_this<OnlineSession> {
public:
    static std::shared_ptr<OnlineSession> host(const OnlineHostSettings& settings, std::string& error);
    static std::shared_ptr<OnlineSession> join(const OnlineJoinSettings& settings, std::string& error);
    ~OnlineSession() override;
    OnlineSession(const OnlineSession&) = delete;
    OnlineSession& operator=(const OnlineSession&) = delete;

    // Receives and sends what is due; the scheduler entry calls it every frame.
    void pump();
    // The link's events since the last call (the lobby shows them).
    std::vector<net::NetEvent> takeEvents();

    const net::Lobby& lobby() const;
    std::uint16_t port() const;
    // Guest: the host as given ("den:24680"); and whether the host let it in.
    const std::string& hostAddress() const { return hostAddress_; }
    bool joined() const;
    std::vector<int> ownSeats() const;
    // Host: the next holder of a seat no guest holds (you, CPU easy, CPU hard, empty).
    bool cycleSeat(int seat);
    // Host: a match begins; nothing when fewer than two seats are filled.
    std::optional<MatchRecord> startMatch(const MatchSetup& setup);
    // Guest: the host's start of a match this machine has not entered yet, once (the lobby
    // shown while the host is still on its winner does not go back into that match).
    std::optional<MatchRecord> takeReceivedStart();

    // The scene's driven seats, for a run with no person at the keys: each own seat turns
    // left, right or runs straight for a while, seeded; only for soak runs.
    void setScriptedSteering(std::uint32_t seed) { script_ = seed; }
    std::optional<std::uint32_t> scriptedSteering() const override { return script_; }

    const OnlineFigures& figures() const { return figures_; }
    // Since the session opened.
    double secondsOpen() const;
    // Called once as the session ends (before it says goodbye), with itself: the last look
    // at its figures and traffic.
    void setOnEnd(std::function<void(const OnlineSession&)> onEnd) { onEnd_ = std::move(onEnd); }
    // Host: ENet's byte counts with guest 1..3; guest: with the host (guest 0).
    std::optional<net::Traffic> traffic(int guest) const;
    net::NetHost* netHost() const { return host_.get(); }
    net::NetGuest* netGuest() const { return guest_.get(); }

    // OnlineMatchLink
    bool hosts() const override { return host_ != nullptr; }
    bool isLocalSeat(int seat) const override;
    SteeringSource* steering() override;
    StepObserver* observer(StepObserver* recorder) override;
    void roundStarting(std::size_t round) override;
    RoundStart roundStart(std::size_t round) const override;
    void localSteering(int seat, Direction command, Direction effective) override;
    int unconfirmedSteps() const override;
    std::optional<std::string> waitingFor() const override;
    std::vector<int> takeReplacedSeats() override;
    void attachPlayers(PlayerList& players, CpuFactory cpuFactory) override;
    std::optional<std::string> endedBecause() const override { return ended_; }
    void predictionDrawn(int seat, Direction newest) override;
    bool backInLobby() const override;
    bool returnToLobby() override;

private:
    OnlineSession() = default;
    void startPumping();
    void handle(const net::NetEvent& event);
    void keep(net::NetEvent event);
    void noteFrame();

    // Sees the match's steps for the figures: a local turn confirmed, waits in rounds.
    class StepWatch : public StepObserver {
    public:
        explicit StepWatch(OnlineSession& session) : session_(session) {}
        void beforeStep(const PlayerList&, std::size_t, std::size_t) override {}
        void afterStep(const PlayerList& players, std::size_t round, std::size_t step) override;
        void roundEnded(std::size_t round, std::size_t steps, std::uint64_t hash, bool finished) override;

    private:
        OnlineSession& session_;
    };

    struct PendingTurn {
        Direction direction = DIRECTION_STRAIGHT;
        std::uint64_t frame = 0;
        bool drawn = false;
        bool confirmed = false;
        // A step still moved the other way after the turn: the first that moves this way
        // is the turn's own.
        bool sawOther = false;
    };

    std::unique_ptr<net::NetHost> host_;
    std::unique_ptr<net::NetGuest> guest_;
    std::string hostAddress_;
    std::string hostName_;  // host: its players' name
    bool lobbyAfterMatch_ = true;
    MatchSetup setup_;                           // host: of the last match, for the lobby after it
    std::optional<std::uint32_t> enteredMatch_;  // guest: the number of the last match it entered
    engine::RefPtr<engine::Node> pumpOwner_;
    std::vector<net::NetEvent> events_;
    std::optional<std::string> ended_;
    std::optional<std::uint32_t> script_;
    std::vector<int> replaced_;
    net::StepObservers observers_;
    StepWatch watch_{*this};
    std::array<PendingTurn, 4> turns_{};
    std::uint64_t frame_ = 0;
    std::uint64_t lastStepFrame_ = 0;
    std::chrono::steady_clock::time_point lastStepAt_;
    std::chrono::steady_clock::time_point secondStartedAt_;
    bool secondStalled_ = false;
    bool roundRuns_ = false;
    // Smoothed local frames from a turn to its confirmed step.
    double roundTripFrames_ = 12.0;
    OnlineFigures figures_;
    std::chrono::steady_clock::time_point opened_ = std::chrono::steady_clock::now();
    std::function<void(const OnlineSession&)> onEnd_;
};

}  // namespace zeltrix
