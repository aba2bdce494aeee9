/*
 * Runs the match that every guest follows: each step's steering is read back from the host's own
 * players as a frame and sent to each guest until that guest confirms it. pump passes ENet events
 * through handle to admit, receive and the take overload for the message, then watch looks for
 * silent or lagging guests and sendDue sends each what it lacks. A Guest slot keeps what one peer
 * has confirmed, measured against the match's shared frames_, roundStart_ and hostEnds_.
 * startMatch, roundEnded and backToLobby lead from the lobby through the rounds and back.
 */
#include "net/NetHost.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "model/PlayerModel.h"
#include "net/ConstantTimeEqual.h"
#include "net/EnetEndpoint.h"
#include "net/PacketCodec.h"
#include "net/RateLimiter.h"
#include "net/SeatTakeover.h"
#include "replay/BuildIdentity.h"
#include "replay/MatchOrigin.h"

namespace zeltrix::net {

namespace {

// Applies both to silence and to a guest that stays too far behind while its packets keep coming.
constexpr std::uint64_t kStallMs = 500;
// A peer takes up a guest slot from the moment it connects, so one that is not let in within this
// time is dropped.
constexpr std::uint64_t kHelloTimeoutMs = 5000;
// Frames go to a guest at most this often (a packet holds up to kMaxFramesPerPacket).
constexpr std::uint64_t kMinSendIntervalMs = 10;
// Frames a guest has not confirmed go again after this long.
constexpr std::uint64_t kResendMs = 50;
// Guests report a stall after 500 ms of silence, so a few lost pings do not yet show.
constexpr std::uint64_t kKeepAliveMs = 100;
// A guest sends about one packet a frame; twice that, and a second's burst, is the most.
constexpr double kGuestPacketsPerSecond = 150.0;
// 16384 bytes; at the full 150 packets a second that leaves about 109 bytes for each.
constexpr double kGuestBytesPerSecond = 16.0 * 1024.0;
// Round ends a guest may report before the host's own.
constexpr std::size_t kMaxPendingRoundEnds = 4;

}  // namespace

// Guests influence a step only through steer. The frame is taken after the step, from the players
// themselves, so it holds what happened and not what was asked for.
class NetHost::Impl : public SteeringSource, public StepObserver {
public:
    explicit Impl(const HostOptions& options) : options_(options), clock_(options.clock) {
        if (!clock_) {
            clock_ = steadyNetClock();
        }
        // As much of it as a guest can send.
        options_.password = options_.password.substr(0, kMaxPasswordBytes);
    }

    bool open(std::string& error) {
        EnetEndpoint::Limits limits;
        // One more than the guests, to tell a fourth that the lobby is full.
        limits.peers = Lobby::kMaxGuests + 1;
        limits.incomingBytesPerSecond = 64 * 1024;
        limits.outgoingBytesPerSecond = 64 * 1024;
        endpoint_ = EnetEndpoint::listen(options_.bindAddress, options_.port, limits, error);
        return endpoint_ != nullptr;
    }

    std::uint16_t port() const { return endpoint_->port(); }

    // The order matters: events first, so that fresh confirmations count; then watch, which may
    // drop a guest; then sending, which skips the guests dropped.
    void pump(std::uint32_t waitMs) {
        while (auto event = endpoint_->service(waitMs)) {
            // Only the first call may block; the rest just empty the queue.
            waitMs = 0;
            handle(*event);
        }
        const std::uint64_t now = clock_();
        for (auto& slot : guests_) {
            if (slot && !slot->dropping) {
                watch(*slot, now);
            }
        }
        for (auto& slot : guests_) {
            if (slot && !slot->dropping && slot->welcomed) {
                sendDue(*slot, now);
            }
        }
        endpoint_->flush();
    }

    std::vector<NetEvent> takeEvents() { return std::exchange(events_, {}); }
    const Lobby& lobby() const { return lobby_; }

    // Refused during a match, whose seats are fixed in its origin. Each accepted change goes to
    // all guests at once.
    bool setSeat(int seat, SeatHolder holder, const std::string& name) {
        if (running_ || !lobby_.setHostSeat(seat, holder, fitName(name, "player"))) {
            return false;
        }
        broadcastLobby();
        return true;
    }

    // Gives nothing while a match runs, with fewer than two players, or when the numbers are used
    // up: after match 65535, match_ + 1 reaches kMaxMatches.
    std::optional<MatchRecord> startMatch(const MatchOptions& options) {
        if (running_ || lobby_.players() < 2 || (started_ && match_ + 1 >= kMaxMatches)) {
            return std::nullopt;
        }
        // Peers whose Hello has not been accepted hold no seat and could not join later, so they
        // go now.
        for (auto& slot : guests_) {
            if (slot && !slot->dropping && !slot->welcomed) {
                drop(*slot, DisconnectReason::MatchRunning);
            }
        }
        // match_ is 0 before the first match as well, so started_ is what gives that match number
        // 0 instead of 1.
        match_ = started_ ? match_ + 1 : 0;
        started_ = true;
        origin_ = MatchOrigin::begin(lobby_.seatTypes(), options.pointsForVictory, options.speedSetting,
                                     options.radiusSetting, options.powerUps);
        forgetLastMatch();
        seatOfPlayer_.clear();
        // seatOfPlayer_ lists the taken seats in ascending order, as guests build it from the
        // origin. Only seats held by guests are marked for steering from the network.
        for (int seat = 0; seat < Lobby::kSeats; ++seat) {
            const LobbySeat& held = lobby_.seat(seat);
            remoteSeat_[static_cast<std::size_t>(seat)] = held.holder == SeatHolder::Guest;
            if (held.holder != SeatHolder::Empty) {
                seatOfPlayer_.push_back(seat);
            }
        }
        running_ = true;
        // Encoded once, since every guest gets the same bytes.
        const std::string start = PacketCodec::encode(MatchStart{match_, origin_});
        for (auto& slot : guests_) {
            if (slot && !slot->dropping && slot->welcomed) {
                // Clears what the slot kept of the match before and starts its silence and lag
                // times from now.
                slot->joinMatch(clock_());
                sendTo(*slot, kReliableChannel, start, true);
            }
        }
        events_.push_back(NetEvent{NetEvent::Kind::MatchStarted, 0, -1, {}, {}});
        // The start leaves now, not with the next pump.
        endpoint_->flush();
        return origin_;
    }

    bool matchRunning() const { return running_; }
    std::uint32_t matchNumber() const { return match_; }

    // True when no guest still lacks a frame or has a round end left to compare: after three ended
    // rounds, each comparedEnds must have reached 3. Without guests it is true at once.
    bool guestsCaughtUp() const {
        return std::none_of(guests_.begin(), guests_.end(), [this](const auto& slot) {
            return slot && slot->welcomed && !slot->dropping && slot->inMatch &&
                   (lead(*slot) > 0 || slot->comparedEnds < hostEnds_.size());
        });
    }

    // Only a match that has its winner can be left this way; until then it answers false and
    // changes nothing.
    bool backToLobby() {
        if (!running_ || !finished_) {
            return false;
        }
        running_ = false;
        players_ = nullptr;
        // The next match needs its own factory; without one, a guest that goes leaves its seat
        // without a CPU player.
        factory_ = nullptr;
        // These seats belonged to guests who are gone. Guests still connected keep theirs for the
        // next match.
        for (const int seat : takenOver_) {
            lobby_.setHostSeat(seat, SeatHolder::Empty);
        }
        takenOver_.clear();
        awaitingCpu_.clear();
        remoteSeat_.fill(false);
        const std::string back = PacketCodec::encode(BackToLobby{match_});
        for (auto& slot : guests_) {
            if (slot && !slot->dropping && slot->welcomed) {
                // An open stall is closed here, because watch reports nothing more once the match
                // is finished.
                if (slot->stalled) {
                    slot->stalled = false;
                    events_.push_back(
                        NetEvent{NetEvent::Kind::Resumed, slot->id, -1, slot->names.front(), {}});
                }
                sendTo(*slot, kReliableChannel, back, true);
            }
        }
        events_.push_back(NetEvent{NetEvent::Kind::BackInLobby, 0, -1, {}, {}});
        // Follows BackToLobby on the same ordered channel, so a guest has left the match before
        // the new seats reach it.
        broadcastLobby();
        endpoint_->flush();
        return true;
    }

    // Does nothing outside a match or from round kMaxRounds on.
    void beginCountdown(std::size_t round) {
        if (!running_ || round >= kMaxRounds) {
            return;
        }
        const std::string bytes = PacketCodec::encode(Countdown{static_cast<std::uint32_t>(round)});
        for (auto& slot : guests_) {
            if (slot && active(*slot)) {
                sendTo(*slot, kReliableChannel, bytes, true);
            }
        }
    }
    // Borrowed until backToLobby; without it handOverSeats replaces nobody.
    void attachPlayers(PlayerList& players) { players_ = &players; }
    // Has to be set before a guest goes, since leave plans a replacement only when a factory is
    // there.
    void setCpuFactory(CpuFactory factory) { factory_ = std::move(factory); }

    // Names one guest at a time, the stalled one with the lowest id.
    std::optional<std::string> waitingFor() const {
        for (const auto& slot : guests_) {
            if (slot && active(*slot) && slot->stalled) {
                return slot->names.front();
            }
        }
        return std::nullopt;
    }

    // Guest ids 1..3 sit in slots 0..2. An id outside that range or an empty slot gives nothing.
    std::optional<Traffic> trafficWith(int guest) const {
        if (guest < 1 || guest > Lobby::kMaxGuests || !guests_[static_cast<std::size_t>(guest - 1)]) {
            return std::nullopt;
        }
        return guests_[static_cast<std::size_t>(guest - 1)]->traffic;
    }

    // Says goodbye to all guests at once. closed_ makes a second call, such as the destructor's,
    // return immediately, and makes admit turn away newcomers.
    void close() {
        if (closed_) {
            return;
        }
        closed_ = true;
        for (auto& slot : guests_) {
            if (slot && !slot->dropping) {
                // Set directly, without leave, so closing adds no events and hands no seats over.
                slot->dropping = true;
                EnetEndpoint::disconnectLater(slot->peer,
                                              static_cast<std::uint32_t>(DisconnectReason::HostLeft));
            }
        }
        // Long enough for the goodbyes to go out on a working link, never a hang.
        // Wall time, whatever clock the link reads.
        const NetClock wall = steadyNetClock();
        // The loop below ends early once every slot has seen its Disconnect. A clock moved by hand
        // would never reach this limit.
        const std::uint64_t until = wall() + 300;
        while (
            std::any_of(guests_.begin(), guests_.end(), [](const auto& slot) { return slot.has_value(); }) &&
            wall() < until) {
            if (auto event = endpoint_->service(10);
                event && event->type == EnetEndpoint::Event::Type::Disconnect) {
                if (Guest* guest = guestOf(event->peer)) {
                    guests_[static_cast<std::size_t>(guest->id - 1)].reset();
                }
            }
        }
    }

    // SteeringSource
    void steer(PlayerList& players, std::size_t, std::size_t) override {
        // Touches only seats that came from guests and leaves the others to steer themselves. Once
        // a guest is gone its player goes straight until a CPU player replaces it, rather than
        // holding its last turn for the rest of the round.
        for (std::size_t i = 0; i < players.size() && i < seatOfPlayer_.size(); ++i) {
            const auto seat = static_cast<std::size_t>(seatOfPlayer_[i]);
            if (remoteSeat_[seat]) {
                players[i]->changeMoveDirectionTo(seatSteering_[seat]);
            } else if (awaitingCpu_.count(seatOfPlayer_[i]) != 0) {
                players[i]->changeMoveDirectionTo(DIRECTION_STRAIGHT);
            }
        }
    }

    bool ready(std::size_t, std::size_t) override {
        if (!running_) {
            return false;
        }
        // One guest that is silent or too far behind holds the match for everybody. The lead
        // blocks at once, while watch reports it as a stall only after 500 ms; this keeps the
        // frames waiting for a guest within bounds.
        const std::uint64_t now = clock_();
        for (const auto& slot : guests_) {
            if (slot && active(*slot) &&
                (now - slot->lastHeardMs >= kStallMs || lead(*slot) > kMaxLeadSteps)) {
                return false;
            }
        }
        return true;
    }

    // StepObserver
    void beforeStep(const PlayerList& players, std::size_t, std::size_t step) override {
        // A new round starts with STRAIGHT for everyone, so no direction of the round before gets
        // into its frames.
        if (step == 0) {
            lastDirection_.assign(players.size(), DIRECTION_STRAIGHT);
        }
        // Noted before the step, because a player that goes out during it still moved in it, and
        // that move belongs in the frame.
        wasPlaying_.resize(players.size());
        for (std::size_t i = 0; i < players.size(); ++i) {
            wasPlaying_[i] = players[i]->isPlaying();
        }
    }

    void afterStep(const PlayerList& players, std::size_t round, std::size_t) override {
        // As a record keeps it: the direction each player moved with, a player out of the
        // round keeping its last.
        std::uint8_t frame = 0;
        for (std::size_t i = 0; i < players.size() && i < seatOfPlayer_.size(); ++i) {
            if (i < wasPlaying_.size() && wasPlaying_[i]) {
                const Direction moved = players[i]->getMoveDirection();
                // A frame has two bits a seat for STRAIGHT, LEFT and RIGHT, so a direction other
                // than the two turns is stored as STRAIGHT.
                lastDirection_[i] =
                    moved == DIRECTION_LEFT || moved == DIRECTION_RIGHT ? moved : DIRECTION_STRAIGHT;
            }
            // Packed by seat, not by list index: the player in seat 3 fills bits 6..7 even when it
            // is second in the list. Empty seats stay 0.
            frame = withSeatDirection(frame, seatOfPlayer_[i], lastDirection_[i]);
        }
        // Indexed by round; the last entry belongs to the round that runs.
        if (round < frames_.size()) {
            frames_[round].push_back(frame);
        }
    }

    void roundEnded(std::size_t round, std::size_t steps, std::uint64_t stateHash,
                    bool matchFinished) override {
        // Stored before the comparison below, which looks the host's end up here.
        hostEnds_[static_cast<std::uint32_t>(round)] =
            RoundEnd{match_, static_cast<std::uint32_t>(round), static_cast<std::uint32_t>(steps), stateHash};
        // Moved on before the comparison, which may drop a guest: leave then plans that guest's
        // replacement for the end of the coming round. The round that just ended may already have
        // ended on other guests too, who would not hear of it in time.
        round_ = round + 1;
        // Must come before the new empty list, as back() is still the ended round here. Rounds of
        // 300 and 450 steps give {0, 300, 750}.
        roundStart_.push_back(roundStart_.back() + frames_.back().size());
        frames_.emplace_back();
        for (auto& slot : guests_) {
            if (slot && active(*slot)) {
                comparePending(*slot);
            }
        }
        // Replaces players only after all guests are compared, and only for seats planned for this
        // round.
        handOverSeats(static_cast<std::uint32_t>(round));
        finished_ = finished_ || matchFinished;
    }

private:
    // One peer, in slot id - 1, from its Connect to its Disconnect event. In between it passes
    // from connected to welcomed to inMatch; dropping cuts that short and keeps it from being sent
    // to, listened to or waited for.
    struct Guest {
        Guest(int guestId, EnetEndpoint::Peer guestPeer, std::uint64_t now)
            : id(guestId), peer(guestPeer), connectedMs(now), lastHeardMs(now) {}

        int id;
        EnetEndpoint::Peer peer;
        std::uint64_t connectedMs;
        std::uint64_t lastHeardMs;
        bool welcomed = false;
        bool dropping = false;
        bool inMatch = false;
        bool stalled = false;
        // The last time the guest was close enough behind; watch moves it along for as long as
        // that holds.
        std::uint64_t lagSinceMs = 0;
        // One to four, from the Hello; events name the guest by the first.
        std::vector<std::string> names;
        RateLimiter limiter{kGuestPacketsPerSecond, kGuestBytesPerSecond};
        // The guest holds every step before this round and step. Never moves back within a match.
        std::uint32_t ackRound = 0;
        std::uint32_t ackStep = 0;
        // Ends it reported that the host has not reached itself, by round.
        std::map<std::uint32_t, RoundEnd> pendingEnds;
        std::size_t comparedEnds = 0;
        std::uint64_t sentUpTo = 0;  // one past the newest frame sent, counted over the match
        // For frames only, while lastSendMs covers every packet; resends are timed by the one and
        // pings by the other.
        std::uint64_t lastFrameSendMs = 0;
        std::uint64_t lastSendMs = 0;
        Traffic traffic;

        // Nothing held of the match that begins, and not waited for yet.
        void joinMatch(std::uint64_t now) {
            inMatch = true;
            stalled = false;
            lastHeardMs = lagSinceMs = now;
            // Back to the first step of round 0, so sendDue begins there.
            ackRound = ackStep = 0;
            pendingEnds.clear();
            comparedEnds = 0;
            sentUpTo = lastFrameSendMs = 0;
        }
    };

    // In the match that runs. inMatch alone stays set in the lobby after it, for the round
    // ends still on their way.
    bool active(const Guest& guest) const {
        return running_ && guest.welcomed && !guest.dropping && guest.inMatch;
    }

    // The state of the match before, gone before the next begins.
    void forgetLastMatch() {
        finished_ = false;
        // One empty round from the start: round 0 records into it, and back() is used elsewhere
        // without a check.
        frames_.assign(1, {});
        roundStart_.assign(1, 0);
        hostEnds_.clear();
        round_ = 0;
        awaitingCpu_.clear();
        replacedAtEnd_.clear();
        takenOver_.clear();
        retired_.clear();
        // A guest's last turn in the match before must not steer the first steps of this one.
        seatSteering_.fill(DIRECTION_STRAIGHT);
        wasPlaying_.clear();
        lastDirection_.clear();
    }

    // Also finds a guest that is being dropped, so callers test for that. A peer that admit turned
    // away has no slot and gives nullptr. The pointer ends with the slot.
    Guest* guestOf(EnetEndpoint::Peer peer) {
        for (auto& slot : guests_) {
            if (slot && slot->peer == peer) {
                return &*slot;
            }
        }
        return nullptr;
    }

    void handle(const EnetEndpoint::Event& event) {
        Guest* guest = guestOf(event.peer);
        switch (event.type) {
            case EnetEndpoint::Event::Type::Connect:
                admit(event.peer);
                return;
            case EnetEndpoint::Event::Type::Disconnect:
                if (guest != nullptr) {
                    // A guest the host dropped went through leave at that moment; a second pass
                    // would report it twice.
                    if (!guest->dropping) {
                        leave(*guest, disconnectReasonFrom(event.data));
                    }
                    // Only now may a new peer take the slot and its id.
                    guests_[static_cast<std::size_t>(guest->id - 1)].reset();
                }
                return;
            case EnetEndpoint::Event::Type::Receive:
                if (guest != nullptr && !guest->dropping) {
                    receive(*guest, event.bytes);
                }
                return;
        }
    }

    void admit(EnetEndpoint::Peer peer) {
        if (closed_) {
            EnetEndpoint::disconnect(peer, static_cast<std::uint32_t>(DisconnectReason::HostLeft));
            return;
        }
        // Joining a running match is not possible, as a guest takes part only from a MatchStart.
        if (running_) {
            EnetEndpoint::disconnect(peer, static_cast<std::uint32_t>(DisconnectReason::MatchRunning));
            return;
        }
        // The lowest free slot decides the id, slot 0 being guest 1. The lobby seats are claimed
        // later, by the Hello.
        for (std::size_t i = 0; i < guests_.size(); ++i) {
            if (!guests_[i]) {
                guests_[i].emplace(static_cast<int>(i + 1), peer, clock_());
                EnetEndpoint::setTimeout(peer, options_.peerTimeoutMinMs, options_.peerTimeoutMaxMs);
                EnetEndpoint::keepUnreliableFlowing(peer);
                return;
            }
        }
        EnetEndpoint::disconnect(peer, static_cast<std::uint32_t>(DisconnectReason::LobbyFull));
    }

    void receive(Guest& guest, const std::string& bytes) {
        const std::uint64_t now = clock_();
        guest.traffic.receivedBytes += bytes.size();
        // Comes before decoding and before lastHeardMs is renewed, so a packet over the limit
        // costs no decoding and does not count as a sign of life.
        if (!guest.limiter.admit(now, bytes.size())) {
            drop(guest, DisconnectReason::Flood);
            return;
        }
        guest.lastHeardMs = now;
        PacketCodec::Decoded decoded = PacketCodec::decode(bytes);
        if (!decoded.message) {
            drop(guest, decoded.fault);
            return;
        }
        // Undecodable packets carry their own fault from the codec; here the overload for the
        // message judges whether it fits the guest's state.
        const DisconnectReason fault =
            std::visit([&](const auto& message) { return take(guest, message); }, *decoded.message);
        if (fault != DisconnectReason::ConnectionLost) {
            drop(guest, fault);
        }
    }

    // Each answers ConnectionLost when the message was fine, else why the guest must go.
    DisconnectReason take(Guest& guest, const Hello& hello) {
        if (guest.welcomed) {
            return DisconnectReason::BadPacket;
        }
        // Every machine computes the match for itself from the same steering, so all have to run
        // the same build.
        if (hello.build != BuildIdentity::current()) {
            return DisconnectReason::OtherBuild;
        }
        // With no password set on the host, the one in the Hello is not looked at.
        if (!options_.password.empty() && !constantTimeEqual(hello.password, options_.password)) {
            return DisconnectReason::WrongPassword;
        }
        if (running_) {
            return DisconnectReason::MatchRunning;
        }
        // The last of the checks because it takes the seats, so a guest refused above leaves the
        // lobby as it was.
        if (!lobby_.claim(guest.id, hello.names)) {
            return DisconnectReason::NoFreeSeats;
        }
        // Set before broadcastLobby, which then includes the newcomer. Its LobbyState must follow
        // its Welcome, as a guest refuses seats that come first.
        guest.welcomed = true;
        guest.names = hello.names;
        sendTo(guest, kReliableChannel,
               PacketCodec::encode(
                   Welcome{static_cast<std::uint8_t>(guest.id), fitName(options_.hostName, "host")}),
               true);
        events_.push_back(NetEvent{NetEvent::Kind::GuestJoined, guest.id, -1, guest.names.front(), {}});
        broadcastLobby();
        return DisconnectReason::ConnectionLost;
    }

    DisconnectReason take(Guest& guest, const Steering& steering) {
        if (!guest.welcomed) {
            return DisconnectReason::BadPacket;
        }
        // All seats are checked before any steering is stored, so a packet counts as a whole or
        // not at all.
        for (const Steering::Seat& seat : steering.seats) {
            const LobbySeat& held = lobby_.seat(seat.seat);
            if (held.holder != SeatHolder::Guest || held.guest != guest.id) {
                return DisconnectReason::SeatNotYours;
            }
        }
        // A guest learns match numbers from the host alone, so a higher one than the host's cannot
        // be honest lateness.
        if (steering.match > match_) {
            return DisconnectReason::BadPacket;
        }
        // Late, of a match that is over: nothing to take from it.
        if (!running_ || steering.match < match_) {
            return DisconnectReason::ConnectionLost;
        }
        if (!guest.inMatch) {
            return steering.round == 0 && steering.nextStep == 0 ? DisconnectReason::ConnectionLost
                                                                 : DisconnectReason::BadPacket;
        }
        // A guest whose round ended before the host's waits at the start of the next: its
        // round end, on the other channel, tells the host it is out of step.
        if (steering.round == frames_.size() && steering.nextStep == 0) {
            // While round 2 runs, frames_ holds three rounds, so the case is round 3, step 0.
            return DisconnectReason::ConnectionLost;
        }
        // It cannot hold steps the host never ran.
        if (steering.round >= frames_.size() || steering.nextStep > frames_[steering.round].size()) {
            return DisconnectReason::BadPacket;
        }
        // Takes effect with the host's next step, through steer. Steps already run stay as they
        // were recorded.
        for (const Steering::Seat& seat : steering.seats) {
            seatSteering_[seat.seat] = seat.direction;
        }
        // Pairs compare the round first: (3, 0) is past (2, 900). An older confirmation changes
        // nothing.
        if (std::pair(steering.round, steering.nextStep) > std::pair(guest.ackRound, guest.ackStep)) {
            guest.ackRound = steering.round;
            guest.ackStep = steering.nextStep;
        }
        return DisconnectReason::ConnectionLost;
    }

    DisconnectReason take(Guest& guest, const RoundEnd& end) {
        if (!guest.inMatch || end.match > match_) {
            return DisconnectReason::BadPacket;
        }
        // Of a match before the one it plays in: that one's hashes are gone.
        if (end.match < match_) {
            return DisconnectReason::ConnectionLost;
        }
        // Refuses a round the host has not begun, a second end for a round still waiting, and a
        // fifth end when four wait already.
        if (end.round > round_ || guest.pendingEnds.count(end.round) != 0 ||
            guest.pendingEnds.size() >= kMaxPendingRoundEnds) {
            return DisconnectReason::BadPacket;
        }
        // Ended in a step the host ran without ending its round.
        if (end.round == round_ && end.steps <= frames_[round_].size()) {
            // If the host has run 400 steps of this round and the guest ended it after 380, they
            // differ already, and no hash is needed to tell.
            return DisconnectReason::OutOfStep;
        }
        guest.pendingEnds[end.round] = end;
        // On a difference the guest is already dropped inside comparePending; the drop that
        // receive then makes finds dropping set and does nothing.
        return comparePending(guest) ? DisconnectReason::ConnectionLost : DisconnectReason::OutOfStep;
    }

    DisconnectReason take(Guest& guest, const Ping&) {
        return guest.welcomed ? DisconnectReason::ConnectionLost : DisconnectReason::BadPacket;
    }

    // Host-to-guest messages have no business coming from a guest.
    template <typename Other>
    DisconnectReason take(Guest&, const Other&) {
        return DisconnectReason::BadPacket;
    }

    // Compares the guest's round ends the host has reached too; false (and the guest
    // dropped) on a difference.
    bool comparePending(Guest& guest) {
        // Called when a guest's end arrives and when the host's own round ends, so it does not
        // matter which comes first. Ends the host has not reached stay in the map for the later
        // call.
        for (auto it = guest.pendingEnds.begin(); it != guest.pendingEnds.end();) {
            const auto own = hostEnds_.find(it->first);
            if (own == hostEnds_.end()) {
                ++it;
                continue;
            }
            // Both must agree: 512 steps with another hash is as much a difference as 511 steps.
            if (own->second.steps != it->second.steps || own->second.hash != it->second.hash) {
                drop(guest, DisconnectReason::OutOfStep);
                return false;
            }
            it = guest.pendingEnds.erase(it);
            // Feeds guestsCaughtUp, which sets it against the number of rounds the host has ended.
            ++guest.comparedEnds;
        }
        return true;
    }

    // The host's way of sending a guest off; the reason travels as the disconnect code and the
    // guest turns it into its line. The slot stays until ENet reports the Disconnect.
    void drop(Guest& guest, DisconnectReason reason) {
        if (guest.dropping) {
            return;
        }
        EnetEndpoint::disconnect(guest.peer, static_cast<std::uint32_t>(reason));
        leave(guest, reason);
    }

    // The guest is gone or going: its seats to CPU players in a match, else free again.
    void leave(Guest& guest, DisconnectReason reason) {
        // Set first, so that broadcastLobby at the end does not send to the guest that goes.
        guest.dropping = true;
        // Never let in, so it has no seats to free and no name to report.
        if (!guest.welcomed) {
            return;
        }
        const std::string name = guest.names.front();
        if (reason == DisconnectReason::OutOfStep) {
            events_.push_back(NetEvent{NetEvent::Kind::OutOfStep, guest.id, -1, name, describe(reason)});
        }
        events_.push_back(NetEvent{NetEvent::Kind::GuestLeft, guest.id, -1, name, describe(reason)});
        // A wait for this guest is over, so the screen gets the Resumed that belongs to its
        // Stalled.
        if (guest.stalled) {
            events_.push_back(NetEvent{NetEvent::Kind::Resumed, guest.id, -1, name, {}});
        }
        if (running_) {
            for (int seat : lobby_.handToCpu(guest.id)) {
                // Moves the seat from the guest's last steering to straight ahead, from the next
                // step on.
                remoteSeat_[static_cast<std::size_t>(seat)] = false;
                awaitingCpu_.insert(seat);
                takenOver_.insert(seat);
                // At the end of the round that runs (or comes next) on every machine.
                if (factory_ && !finished_) {
                    // Bits of guests who go in the same round add up: seats 1 and 3 give 2 | 8 =
                    // 10. Every Frames packet of that round sent from now on carries them.
                    replacedAtEnd_[static_cast<std::uint32_t>(round_)] |=
                        static_cast<std::uint8_t>(1u << seat);
                }
            }
        } else {
            lobby_.release(guest.id);
        }
        broadcastLobby();
    }

    void watch(Guest& guest, std::uint64_t now) {
        if (!guest.welcomed) {
            if (now - guest.connectedMs >= kHelloTimeoutMs) {
                drop(guest, DisconnectReason::TooSlow);
            }
            return;
        }
        // Once the match is finished nobody waits for further steps, so no stall begins or ends
        // here; backToLobby closes one still open.
        if (!guest.inMatch || finished_) {
            return;
        }
        const bool lagging = lead(guest) > kMaxLeadSteps;
        if (!lagging) {
            // If the guest was last close enough at 2000, it counts as stalled from 2500 on, even
            // while its packets keep coming.
            guest.lagSinceMs = now;
        }
        const bool stalled = now - guest.lastHeardMs >= kStallMs || now - guest.lagSinceMs >= kStallMs;
        // Reports the change only, not each pump of the wait.
        if (stalled != guest.stalled) {
            guest.stalled = stalled;
            events_.push_back(NetEvent{stalled ? NetEvent::Kind::Stalled : NetEvent::Kind::Resumed,
                                       guest.id,
                                       -1,
                                       guest.names.front(),
                                       {}});
        }
    }

    // Counted over the match: ended rounds of 300 and 450 steps and 20 steps of the running one
    // make 770.
    std::uint64_t hostSteps() const { return roundStart_.back() + frames_.back().size(); }

    // Steps the host has run that the guest does not hold yet.
    std::uint64_t lead(const Guest& guest) const {
        if (guest.ackRound >= roundStart_.size()) {
            return 0;
        }
        // With 770 steps run and round 1, step 440 confirmed, the guest holds 300 + 440 = 740 and
        // the lead is 30. The comparison below keeps the unsigned difference from wrapping.
        const std::uint64_t held = roundStart_[guest.ackRound] + guest.ackStep;
        return hostSteps() > held ? hostSteps() - held : 0;
    }

    // Sends one packet at most: frames if they are due, else a ping when nothing has gone out for
    // 100 ms.
    void sendDue(Guest& guest, std::uint64_t now) {
        if (active(guest)) {
            std::uint32_t round = guest.ackRound;
            std::size_t step = guest.ackStep;
            // Skips rounds confirmed to their end: after all 450 steps of round 1 it goes on at
            // round 2, step 0. It stops at the running round, even if that has no steps yet.
            while (round < round_ && step >= frames_[round].size()) {
                ++round;
                step = 0;
            }
            const std::uint64_t newest = hostSteps();
            const bool unsent = guest.sentUpTo < newest;
            const bool unconfirmed = step < frames_[round].size();
            // Each packet starts at the first step not confirmed, so a lost one leaves no gap.
            // Steps never sent go after 10 ms, mere repeats after 50 ms.
            if (unconfirmed && now - guest.lastFrameSendMs >= kMinSendIntervalMs &&
                (unsent || now - guest.lastFrameSendMs >= kResendMs)) {
                Frames frames;
                frames.match = match_;
                frames.round = round;
                frames.firstStep = static_cast<std::uint32_t>(step);
                // A guest learns here which seats to replace at this round's end, so its players
                // change at the same point as the host's.
                if (const auto replaced = replacedAtEnd_.find(round); replaced != replacedAtEnd_.end()) {
                    frames.replacedAtEnd = replaced->second;
                }
                // With 100 steps unconfirmed the packet takes the first 64; the other 36 wait
                // until a confirmation moves the start.
                const std::size_t end = std::min(frames_[round].size(), step + kMaxFramesPerPacket);
                frames.steps.assign(frames_[round].begin() + static_cast<std::ptrdiff_t>(step),
                                    frames_[round].begin() + static_cast<std::ptrdiff_t>(end));
                sendTo(guest, kSteeringChannel, PacketCodec::encode(frames), false);
                // Repeating older steps must not lower the mark, or they would count as new and
                // skip the longer wait.
                guest.sentUpTo = std::max(guest.sentUpTo, roundStart_[round] + end);
                guest.lastFrameSendMs = now;
                return;
            }
        }
        if (now - guest.lastSendMs >= kKeepAliveMs) {
            sendTo(guest, kSteeringChannel, PacketCodec::encode(Ping{}), false);
        }
    }

    void sendTo(Guest& guest, std::uint8_t channel, const std::string& bytes, bool reliable) {
        // Counts the message bytes the endpoint took, without ENet's own overhead. A refused
        // packet does not put off the next ping.
        if (endpoint_->send(guest.peer, channel, bytes, reliable)) {
            guest.traffic.sentBytes += bytes.size();
            guest.lastSendMs = clock_();
        }
    }

    // Also tells the host's own screen, even when no guest is there. Guests get all seats each
    // time, not just the changed one.
    void broadcastLobby() {
        events_.push_back(NetEvent{NetEvent::Kind::LobbyChanged, 0, -1, {}, {}});
        const std::string bytes = PacketCodec::encode(LobbyState{lobby_.seats()});
        for (auto& slot : guests_) {
            if (slot && !slot->dropping && slot->welcomed) {
                sendTo(*slot, kReliableChannel, bytes, true);
            }
        }
    }

    // At a round end: each seat whose guest went plays as a CPU player from the next round,
    // as every guest's match replaces it at the same round end (Frames::replacedAtEnd).
    void handOverSeats(std::uint32_t round) {
        const auto replaced = replacedAtEnd_.find(round);
        if (replaced == replacedAtEnd_.end() || players_ == nullptr) {
            return;
        }
        // Ascending seats, as guests do it, because each new player draws from the match's random
        // sequence and every machine must draw in the same order.
        for (int seat = 0; seat < Lobby::kSeats; ++seat) {
            const auto at = std::find(seatOfPlayer_.begin(), seatOfPlayer_.end(), seat);
            if ((replaced->second & (1u << seat)) == 0 || at == seatOfPlayer_.end()) {
                continue;
            }
            // A seat's place in the list can be lower than its number: with seats 0, 2 and 3
            // taken, seat 2 is at index 1.
            const auto index = static_cast<std::size_t>(at - seatOfPlayer_.begin());
            // An entry in replacedAtEnd_ exists only if leave found a factory set.
            retired_.push_back(takeOverSeat(*players_, index, factory_(static_cast<PlayerNumber>(seat))));
            // From here the new player steers itself; steer no longer forces it straight.
            awaitingCpu_.erase(seat);
            events_.push_back(NetEvent{NetEvent::Kind::SeatToCpu, 0, seat, {}, {}});
        }
    }

    HostOptions options_;
    NetClock clock_;
    std::unique_ptr<EnetEndpoint> endpoint_;
    Lobby lobby_;
    std::vector<NetEvent> events_;
    // Slot i holds guest id i + 1; empty means free for the next peer.
    std::array<std::optional<Guest>, Lobby::kMaxGuests> guests_;
    bool closed_ = false;

    bool running_ = false;
    bool started_ = false;  // a match began since the host opened
    std::uint32_t match_ = 0;
    // The match has its winner. running_ stays true until backToLobby, so guests can still receive
    // the last frames and report their round ends.
    bool finished_ = false;
    MatchRecord origin_;
    PlayerList* players_ = nullptr;
    std::vector<int> seatOfPlayer_;
    // By seat: steered by what its guest sends. Cleared when the guest goes.
    std::array<bool, Lobby::kSeats> remoteSeat_{};
    // By seat: the newest direction a guest sent, used for each step until another comes.
    std::array<Direction, Lobby::kSeats> seatSteering_{};
    // Seats between their guest's going and the CPU player's arrival.
    std::set<int> awaitingCpu_;
    // Seats whose guest went during the match: empty again in the lobby after it.
    std::set<int> takenOver_;
    // Per round: the seats (bits) a CPU player takes over at its end.
    std::map<std::uint32_t, std::uint8_t> replacedAtEnd_;
    CpuFactory factory_;
    // Players a CPU replaced: the scene may still draw them until it hears of it.
    std::vector<boost::shared_ptr<PlayerModel>> retired_;
    // The steering of every step, per round; the first step of each round counted over the match.
    std::vector<std::vector<std::uint8_t>> frames_;
    // Has as many entries as frames_, since roundEnded adds to both.
    std::vector<std::uint64_t> roundStart_;
    // Kept for the whole match, because a guest that is behind reports its ends later.
    std::map<std::uint32_t, RoundEnd> hostEnds_;
    // The round that runs or comes next, and the index of the last list in frames_.
    std::size_t round_ = 0;
    std::vector<bool> wasPlaying_;
    std::vector<Direction> lastDirection_;
};

std::unique_ptr<NetHost> NetHost::open(const HostOptions& options, std::string& error) {
    auto impl = std::make_unique<Impl>(options);
    if (!impl->open(error)) {
        return nullptr;
    }
    return std::unique_ptr<NetHost>(new NetHost(std::move(impl)));
}

NetHost::NetHost(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Closes the link if close was not called, and may block for about 300 ms while guests are
// connected.
NetHost::~NetHost() {
    impl_->close();
}

std::uint16_t NetHost::port() const {
    return impl_->port();
}
void NetHost::pump(std::uint32_t waitMs) {
    impl_->pump(waitMs);
}
std::vector<NetEvent> NetHost::takeEvents() {
    return impl_->takeEvents();
}
const Lobby& NetHost::lobby() const {
    return impl_->lobby();
}
bool NetHost::setSeat(int seat, SeatHolder holder, const std::string& name) {
    return impl_->setSeat(seat, holder, name);
}
std::optional<MatchRecord> NetHost::startMatch(const MatchOptions& options) {
    return impl_->startMatch(options);
}
bool NetHost::matchRunning() const {
    return impl_->matchRunning();
}
std::uint32_t NetHost::matchNumber() const {
    return impl_->matchNumber();
}
bool NetHost::guestsCaughtUp() const {
    return impl_->guestsCaughtUp();
}
bool NetHost::backToLobby() {
    return impl_->backToLobby();
}
// The same object as observer(), so it lives only as long as this NetHost.
SteeringSource& NetHost::steering() {
    return *impl_;
}
StepObserver& NetHost::observer() {
    return *impl_;
}
void NetHost::beginCountdown(std::size_t round) {
    impl_->beginCountdown(round);
}
void NetHost::attachPlayers(PlayerList& players) {
    impl_->attachPlayers(players);
}
void NetHost::setCpuFactory(CpuFactory factory) {
    impl_->setCpuFactory(std::move(factory));
}
std::optional<std::string> NetHost::waitingFor() const {
    return impl_->waitingFor();
}
std::optional<Traffic> NetHost::trafficWith(int guest) const {
    return impl_->trafficWith(guest);
}
void NetHost::close() {
    impl_->close();
}

}  // namespace zeltrix::net
