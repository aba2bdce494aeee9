/*
 * Runs a guest's end of a lockstep match: its own steering goes up to the host, and only the
 * host's frames, one per step with every seat's steering, move the players here. pump drains ENet
 * events into handle, receive decodes a packet and the take overload for its type changes the
 * state, then sendDue confirms the frames held or pings. The match reads that state through ready
 * and steer, and roundEnded shifts it by one round. Frames of two rounds are kept, because the
 * host may begin the next round before this match has ended its own.
 */
#include "net/NetGuest.h"

#include <algorithm>
#include <array>
#include <boost/make_shared.hpp>

#include "model/Constants.h"
#include "model/PlayerModel.h"
#include "net/EnetEndpoint.h"
#include "net/PacketCodec.h"
#include "net/SeatTakeover.h"
#include "replay/BuildIdentity.h"

namespace zeltrix::net {

namespace {

// Silence from the host after which a running match is reported as stalled.
constexpr std::uint64_t kStallMs = 500;
constexpr std::uint64_t kMinSendIntervalMs = 10;
// The host counts a guest as silent after 500 ms, so several of these packets in a row may be lost
// before it stops to wait.
constexpr std::uint64_t kKeepAliveMs = 100;

}  // namespace

// The stepper's two interfaces are one object, so the frames that ready and steer look at and the
// shift in roundEnded work on the same state.
class NetGuest::Impl : public SteeringSource, public StepObserver {
public:
    explicit Impl(const JoinOptions& options) : options_(options), clock_(options.clock) {
        if (!clock_) {
            clock_ = steadyNetClock();
        }
        for (std::string& name : options_.playerNames) {
            name = fitName(name, "guest");
        }
        // The host cuts its own password to the same length, so one of 70 bytes typed alike on
        // both sides still matches by its first 64.
        options_.password = options_.password.substr(0, kMaxPasswordBytes);
    }

    // Success only means that connecting has begun; the outcome arrives later, through pump, as a
    // Connect or Disconnect event.
    bool connect(std::string& error) {
        if (options_.playerNames.empty() || options_.playerNames.size() > Lobby::kSeats) {
            error = "one to four players join";
            return false;
        }
        EnetEndpoint::Limits limits;
        limits.incomingBytesPerSecond = 32 * 1024;
        limits.outgoingBytesPerSecond = 32 * 1024;
        endpoint_ = EnetEndpoint::client(limits, error);
        if (!endpoint_) {
            return false;
        }
        peer_ = endpoint_->connect(options_.host, options_.port, 0, error);
        if (peer_ == nullptr) {
            return false;
        }
        EnetEndpoint::setTimeout(peer_, options_.peerTimeoutMinMs, options_.peerTimeoutMaxMs);
        return true;
    }

    // Receives before it sends, so that the confirmation going out already covers the frames that
    // came in during this call.
    void pump(std::uint32_t waitMs) {
        // handle can end the link, so gone_ is tested before each event and nothing more is taken
        // once it is set.
        while (!gone_) {
            auto event = endpoint_->service(waitMs);
            if (!event) {
                break;
            }
            // The wait is spent on the first event only; otherwise the last call, which finds the
            // queue empty, would block for the full time again.
            waitMs = 0;
            handle(*event);
        }
        if (gone_) {
            return;
        }
        const std::uint64_t now = clock_();
        // Only a match can stall. With the last packet heard at 1000, a reading of 1499 is still
        // fine and 1500 is a stall.
        const bool stalled = origin_.has_value() && now - lastHeardMs_ >= kStallMs;
        // Events mark changes only, so a long wait gives one Stalled and later one Resumed, not
        // one for each frame.
        if (stalled != stalled_) {
            stalled_ = stalled;
            events_.push_back(
                NetEvent{stalled ? NetEvent::Kind::Stalled : NetEvent::Kind::Resumed, 0, -1, hostName_, {}});
        }
        sendDue(now);
        // ENet queues what is sent; flushing puts it on the wire now rather than at the next pump.
        endpoint_->flush();
    }

    std::vector<NetEvent> takeEvents() { return std::exchange(events_, {}); }
    bool joined() const { return joined_ && !gone_; }
    bool gone() const { return gone_; }
    int guestId() const { return joined_ ? guestId_ : 0; }
    const Lobby& lobby() const { return lobby_; }
    // Looked up in the host's latest LobbyState on each call, not remembered from the join.
    std::vector<int> ownSeats() const { return lobby_.seatsOf(guestId_); }
    const std::optional<MatchRecord>& origin() const { return origin_; }
    // Keeps its value after origin_ is reset, since take(MatchStart) needs it to refuse a number
    // that does not go up.
    std::uint32_t matchNumber() const { return match_; }

    // Only notes the wish and moves nothing: the player turns when the host's frame for a step
    // says so. Any seat of 0..3 is stored, and sendDue picks out this guest's own.
    void setLocalSteering(int seat, Direction direction) {
        if (seat < 0 || seat >= Lobby::kSeats || direction < DIRECTION_STRAIGHT ||
            direction > DIRECTION_RIGHT) {
            return;
        }
        auto& mine = localSteering_[static_cast<std::size_t>(seat)];
        // Setting the same direction again is not a change, so a call on every frame causes no
        // extra packets.
        if (mine != direction) {
            mine = direction;
            steeringChanged_ = true;
        }
    }

    // With this match in round 2, rounds 0 and 1 have begun, round 2 has once current_ holds a
    // frame and round 3 once next_ does; round 4 counts as not begun.
    bool hostBegan(std::size_t round) const {
        return round < round_ || (round == round_ && !current_.empty()) ||
               (round == round_ + 1 && !next_.empty());
    }

    // The countdown and the frames travel on different channels, so a round's frames may get here
    // first; a round that has begun therefore counts as well.
    bool hostCountingDown(std::size_t round) const {
        return hostBegan(round) || (countdown_.has_value() && *countdown_ >= round);
    }

    std::uint32_t roundTripMs() const { return EnetEndpoint::roundTripMs(peer_); }

    std::optional<std::string> waitingFor() const {
        return stalled_ && !gone_ ? std::optional<std::string>(hostName_) : std::nullopt;
    }

    Traffic traffic() const { return Traffic{endpoint_->totalSentBytes(), endpoint_->totalReceivedBytes()}; }

    // Blocks for about 300 ms at most. A second call, such as the destructor's after an explicit
    // one, returns at once because gone_ is set.
    void leave() {
        if (gone_ || !endpoint_) {
            return;
        }
        // Packets already queued, such as a last RoundEnd, still go out before the goodbye.
        EnetEndpoint::disconnectLater(peer_, static_cast<std::uint32_t>(DisconnectReason::GuestLeft));
        // Wall time, whatever clock the link reads.
        const NetClock wall = steadyNetClock();
        // A clock that a test moves by hand would stand still in this loop and never end it.
        // Events other than the host's Disconnect are discarded here.
        const std::uint64_t until = wall() + 300;
        while (wall() < until) {
            if (auto event = endpoint_->service(10);
                event && event->type == EnetEndpoint::Event::Type::Disconnect) {
                break;
            }
        }
        gone_ = true;
    }

    // SteeringSource
    void steer(PlayerList& players, std::size_t round, std::size_t step) override {
        // Without the frame the players keep the direction they have; ready is what holds the step
        // back until its frame is here.
        if (round != round_ || step >= current_.size()) {
            return;
        }
        // The player list leaves out empty seats: with seats 0, 2 and 3 taken, player 1 sits in
        // seat 2 and reads bits 4..5 of the frame.
        const std::uint8_t frame = current_[step];
        for (std::size_t i = 0; i < players.size() && i < seatOfPlayer_.size(); ++i) {
            players[i]->applySteering(seatDirection(frame, seatOfPlayer_[i]));
        }
    }

    // A step may run once its own frame is held: with 12 frames in current_, steps 0..11 are ready
    // and step 12 is not. After the match or the link has ended, no step is.
    bool ready(std::size_t round, std::size_t step) override {
        if (!origin_ || gone_ || round != round_) {
            return false;
        }
        if (step < current_.size()) {
            return true;
        }
        // The host sends frames of the next round only after this one's are all confirmed, so
        // current_ is complete here and waiting longer would bring nothing.
        if (!next_.empty() && !reportedOutOfStep_) {
            // The host went on to the next round where this match still runs: it can only
            // be out of step. The host hears of a round longer than its own and says so.
            reportedOutOfStep_ = true;
            // With 500 frames in the host's round, this match asks for step 500 and reports 501
            // steps. The count alone already differs from the host's, so the hash of 0 does not
            // matter.
            send(kReliableChannel,
                 PacketCodec::encode(RoundEnd{match_, static_cast<std::uint32_t>(round),
                                              static_cast<std::uint32_t>(step + 1), 0}),
                 true);
        }
        return false;
    }

    // StepObserver
    void beforeStep(const PlayerList&, std::size_t, std::size_t) override {}
    void afterStep(const PlayerList&, std::size_t, std::size_t) override {}
    // The report, the replacement of players and the shift to the next round must happen in this
    // order.
    void roundEnded(std::size_t round, std::size_t steps, std::uint64_t stateHash, bool) override {
        if (gone_) {
            return;
        }
        send(kReliableChannel,
             PacketCodec::encode(RoundEnd{match_, static_cast<std::uint32_t>(round),
                                          static_cast<std::uint32_t>(steps), stateHash}),
             true);
        // Needs replacedAtEnd_ of the round that just ended, which the shift below overwrites.
        handOverSeats();
        round_ = round + 1;
        // Frames of the next round that came early become the current ones. The clear is needed
        // because a moved-from vector has no promised content, and a non-empty next_ means that
        // the host has gone on.
        current_ = std::move(next_);
        next_.clear();
        replacedAtEnd_ = std::exchange(nextReplacedAtEnd_, 0);
    }

    // Only borrowed: the list must stay alive until BackToLobby lets it go.
    void attachPlayers(PlayerList& players) { players_ = &players; }

private:
    void handle(const EnetEndpoint::Event& event) {
        switch (event.type) {
            case EnetEndpoint::Event::Type::Connect:
                // Lets a later Disconnect tell a host that ended the link from one that was never
                // reached.
                connected_ = true;
                // Not before: a connecting peer takes no commands.
                EnetEndpoint::keepUnreliableFlowing(peer_);
                lastHeardMs_ = clock_();
                // The host drops a peer that has not been let in within five seconds, so the Hello
                // goes out as soon as the link is up.
                send(kReliableChannel,
                     PacketCodec::encode(
                         Hello{BuildIdentity::current(), options_.password, options_.playerNames}),
                     true);
                return;
            case EnetEndpoint::Event::Type::Disconnect:
                end(connected_ ? disconnectReasonFrom(event.data) : DisconnectReason::ConnectionLost,
                    connected_ ? std::string() : std::string("cannot reach the host"));
                return;
            case EnetEndpoint::Event::Type::Receive:
                receive(event.bytes);
                return;
        }
    }

    // Reports the end of a link that this guest did not leave itself. Being out of step gives two
    // events with the same line, OutOfStep and then HostGone; an empty line is filled from the
    // reason.
    void end(DisconnectReason reason, std::string line) {
        gone_ = true;
        if (line.empty()) {
            line = describe(reason);
        }
        if (reason == DisconnectReason::OutOfStep) {
            events_.push_back(NetEvent{NetEvent::Kind::OutOfStep, guestId_, -1, {}, line});
        }
        events_.push_back(NetEvent{NetEvent::Kind::HostGone, guestId_, -1, hostName_, line});
    }

    void receive(const std::string& bytes) {
        // Counts as a sign of life before the packet is even decoded.
        lastHeardMs_ = clock_();
        PacketCodec::Decoded decoded = PacketCodec::decode(bytes);
        // A message that decodes but does not fit the present state makes take answer false, and
        // ends the link just as an undecodable one does.
        const bool fine = decoded.message &&
                          std::visit([&](const auto& message) { return take(message); }, *decoded.message);
        if (!fine) {
            EnetEndpoint::disconnect(peer_, static_cast<std::uint32_t>(DisconnectReason::BadPacket));
            end(DisconnectReason::BadPacket, "the host sent a malformed packet");
        }
    }

    // Comes exactly once; a second Welcome would change the id that this guest's seats are looked
    // up by.
    bool take(const Welcome& welcome) {
        if (joined_) {
            return false;
        }
        joined_ = true;
        guestId_ = welcome.guest;
        hostName_ = welcome.hostName;
        return true;
    }

    // The host sends the Welcome first on the same ordered channel, so seats that arrive before it
    // are a fault.
    bool take(const LobbyState& state) {
        if (!joined_) {
            return false;
        }
        lobby_.replace(state.seats);
        events_.push_back(NetEvent{NetEvent::Kind::LobbyChanged, guestId_, -1, {}, {}});
        return true;
    }

    bool take(const MatchStart& start) {
        // One match at a time, each numbered higher than the one before.
        if (!joined_ || origin_ || (played_ && start.match <= match_)) {
            return false;
        }
        // The start must agree with the last LobbyState: this guest holds at least one seat, and
        // each of its seats is played by a human.
        const std::vector<int> mine = ownSeats();
        if (mine.empty() || std::any_of(mine.begin(), mine.end(), [&](int seat) {
                return start.origin.seats[static_cast<std::size_t>(seat)] != PLAYER_TYPE_HUMAN;
            })) {
            return false;
        }
        // From here on frames, countdowns and steering belong to this match; without an origin
        // they are ignored, refused or not sent.
        origin_ = start.origin;
        match_ = start.match;
        played_ = true;
        forgetLastMatch();
        seatOfPlayer_.clear();
        // Ascending seats, as on the host, so that both lists have the same order. Seats human,
        // empty, CPU, human give {0, 2, 3}.
        for (int seat = 0; seat < Lobby::kSeats; ++seat) {
            if (origin_->seats[static_cast<std::size_t>(seat)] != PLAYER_TYPE_NONE) {
                seatOfPlayer_.push_back(seat);
            }
        }
        // sentAck_ was just reset to round 0, step 0, which is also what the first packet
        // confirms; without this flag it would wait for the keep-alive.
        steeringChanged_ = true;
        events_.push_back(NetEvent{NetEvent::Kind::MatchStarted, guestId_, -1, {}, {}});
        return true;
    }

    bool take(const Frames& frames) {
        // Late ones of the match before, or early ones of one whose start is still on its way
        // (the other channel): they come again.
        if (!origin_ || frames.match != match_) {
            // Harmless for a guest that has joined; frames before the Welcome end the link.
            return joined_;
        }
        std::vector<std::uint8_t>* into = nullptr;
        if (frames.round == round_) {
            into = &current_;
            // Bits are only added: an older packet of the round, sent before the seat's guest
            // went, must not take one back.
            replacedAtEnd_ |= frames.replacedAtEnd;
        } else if (frames.round == round_ + 1) {
            into = &next_;
            nextReplacedAtEnd_ |= frames.replacedAtEnd;
        }
        // Older rounds are done; later ones, and steps past a gap, come again.
        if (into != nullptr && frames.firstStep <= into->size()) {
            // Packets overlap on purpose. With 15 frames held and a packet of steps 10..17, known
            // is 5, so its first five are skipped and steps 15..17 appended. The test above keeps
            // this subtraction from going below zero.
            const std::size_t known = into->size() - frames.firstStep;
            if (known < frames.steps.size()) {
                into->insert(into->end(), frames.steps.begin() + static_cast<std::ptrdiff_t>(known),
                             frames.steps.end());
            }
        }
        return true;
    }

    bool take(const Ping&) { return joined_; }

    bool take(const BackToLobby& back) {
        if (!origin_ || back.match != match_) {
            return false;
        }
        // Where this match stands now, it stops: the host decided it. Its steps are gone.
        origin_.reset();
        players_ = nullptr;
        current_.clear();
        next_.clear();
        // pump would close the stall as well, but only after BackInLobby; this way Resumed comes
        // first.
        if (stalled_) {
            stalled_ = false;
            events_.push_back(NetEvent{NetEvent::Kind::Resumed, 0, -1, hostName_, {}});
        }
        events_.push_back(NetEvent{NetEvent::Kind::BackInLobby, guestId_, -1, {}, {}});
        return true;
    }

    // Carries no match number; the order of the reliable channel puts it between its match's
    // MatchStart and BackToLobby.
    bool take(const Countdown& countdown) {
        if (!origin_) {
            return false;
        }
        countdown_ = std::max<std::size_t>(countdown_.value_or(0), countdown.round);
        return true;
    }

    // Guest-to-host messages have no business coming from the host.
    template <typename Other>
    bool take(const Other&) {
        // The overloads above are preferred to the template, so Hello, Steering and RoundEnd are
        // what ends up here.
        return false;
    }

    // Runs when the next match starts, not when one ends, so replaced players in retired_ live on
    // through the lobby.
    void forgetLastMatch() {
        round_ = 0;
        current_.clear();
        next_.clear();
        replacedAtEnd_ = nextReplacedAtEnd_ = 0;
        countdown_.reset();
        reportedOutOfStep_ = false;
        sentAck_ = {0, 0};
        retired_.clear();
    }

    // As the host does at the same round end: a player made for each seat a CPU player now
    // plays there (the host's; here, like every other seat, one the host's steering moves).
    void handOverSeats() {
        if (replacedAtEnd_ == 0 || players_ == nullptr || !origin_) {
            return;
        }
        const float speed = Constants::playerSpeed(origin_->speedSetting);
        const float radius = Constants::playerCurveRadius(origin_->radiusSetting);
        // Ascending seats, the order the host uses too: each new player draws from the match's
        // random sequence, and another order would give players other draws.
        for (std::size_t index = 0; index < seatOfPlayer_.size() && index < players_->size(); ++index) {
            const int seat = seatOfPlayer_[index];
            // Bit s stands for seat s, so a value of 5 names seats 0 and 2.
            if ((replacedAtEnd_ & (1u << seat)) != 0) {
                retired_.push_back(takeOverSeat(
                    *players_, index,
                    boost::make_shared<PlayerModel>(static_cast<PlayerNumber>(seat), speed, radius)));
                events_.push_back(NetEvent{NetEvent::Kind::SeatToCpu, guestId_, seat, {}, {}});
            }
        }
    }

    // Sends one packet at most: a ping in the lobby, or a Steering in a match, which also confirms
    // frames.
    void sendDue(std::uint64_t now) {
        if (!joined_ || now - lastSendMs_ < kMinSendIntervalMs) {
            return;
        }
        if (!origin_) {
            if (now - lastSendMs_ >= kKeepAliveMs) {
                send(kSteeringChannel, PacketCodec::encode(Ping{}), false);
            }
            return;
        }
        Steering steering;
        steering.match = match_;
        // Any frame of the next round means that this one is held in full. In round 2 with seven
        // frames of round 3, it confirms round 3, nextStep 7.
        steering.round = static_cast<std::uint32_t>(next_.empty() ? round_ : round_ + 1);
        steering.nextStep = static_cast<std::uint32_t>(next_.empty() ? current_.size() : next_.size());
        const bool acked = std::pair(steering.round, steering.nextStep) == sentAck_;
        // With nothing new the same state still goes out every 100 ms, because the channel is
        // unreliable and the last packet may have been lost.
        if (acked && !steeringChanged_ && now - lastSendMs_ < kKeepAliveMs) {
            return;
        }
        // Every own seat goes into every packet, changed or not, so whichever one arrives is
        // complete.
        for (int seat : ownSeats()) {
            steering.seats.push_back(Steering::Seat{static_cast<std::uint8_t>(seat),
                                                    localSteering_[static_cast<std::size_t>(seat)]});
        }
        send(kSteeringChannel, PacketCodec::encode(steering), false);
        sentAck_ = {steering.round, steering.nextStep};
        steeringChanged_ = false;
    }

    void send(std::uint8_t channel, const std::string& bytes, bool reliable) {
        // A packet the endpoint did not take leaves lastSendMs_ alone, so it does not put off the
        // keep-alive.
        if (endpoint_->send(peer_, channel, bytes, reliable)) {
            lastSendMs_ = clock_();
        }
    }

    JoinOptions options_;
    NetClock clock_;
    std::unique_ptr<EnetEndpoint> endpoint_;
    EnetEndpoint::Peer peer_ = nullptr;
    std::vector<NetEvent> events_;
    bool connected_ = false;
    bool joined_ = false;
    bool gone_ = false;
    int guestId_ = 0;
    std::string hostName_ = "the host";
    Lobby lobby_;
    std::optional<MatchRecord> origin_;
    std::uint32_t match_ = 0;
    bool played_ = false;  // a match began since it joined
    // From a player's index in the match's list to its seat.
    std::vector<int> seatOfPlayer_;
    std::array<Direction, Lobby::kSeats> localSteering_{};
    bool steeringChanged_ = false;
    // Round and step that the last Steering confirmed, whether or not it arrived.
    std::pair<std::uint32_t, std::uint32_t> sentAck_{0, 0};
    std::uint64_t lastHeardMs_ = 0;
    std::uint64_t lastSendMs_ = 0;
    bool stalled_ = false;
    bool reportedOutOfStep_ = false;
    // The host's steering of the round this match runs, and of the next one if it began.
    std::size_t round_ = 0;
    // Indexed by step and free of gaps, so its size is the next step needed.
    std::vector<std::uint8_t> current_;
    std::vector<std::uint8_t> next_;
    // Seats (bits) whose player is replaced at the end of the current and the next round.
    std::uint8_t replacedAtEnd_ = 0;
    std::uint8_t nextReplacedAtEnd_ = 0;
    PlayerList* players_ = nullptr;
    // Keeps replaced players alive for a scene that may still draw them.
    std::vector<boost::shared_ptr<PlayerModel>> retired_;
    std::optional<std::size_t> countdown_;
};

std::unique_ptr<NetGuest> NetGuest::connect(const JoinOptions& options, std::string& error) {
    auto impl = std::make_unique<Impl>(options);
    if (!impl->connect(error)) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<NetGuest>(new NetGuest(std::move(impl)));
}

NetGuest::NetGuest(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// May block as leave does if the link is still up.
NetGuest::~NetGuest() {
    impl_->leave();
}

void NetGuest::pump(std::uint32_t waitMs) {
    impl_->pump(waitMs);
}
std::vector<NetEvent> NetGuest::takeEvents() {
    return impl_->takeEvents();
}
bool NetGuest::joined() const {
    return impl_->joined();
}
bool NetGuest::gone() const {
    return impl_->gone();
}
int NetGuest::guestId() const {
    return impl_->guestId();
}
const Lobby& NetGuest::lobby() const {
    return impl_->lobby();
}
std::vector<int> NetGuest::ownSeats() const {
    return impl_->ownSeats();
}
const std::optional<MatchRecord>& NetGuest::origin() const {
    return impl_->origin();
}
std::uint32_t NetGuest::matchNumber() const {
    return impl_->matchNumber();
}
bool NetGuest::hostCountingDown(std::size_t round) const {
    return impl_->hostCountingDown(round);
}
std::uint32_t NetGuest::roundTripMs() const {
    return impl_->roundTripMs();
}
void NetGuest::attachPlayers(PlayerList& players) {
    impl_->attachPlayers(players);
}
void NetGuest::setLocalSteering(int seat, Direction direction) {
    impl_->setLocalSteering(seat, direction);
}
bool NetGuest::hostBegan(std::size_t round) const {
    return impl_->hostBegan(round);
}
// The same object as observer(), so it lives only as long as this NetGuest.
SteeringSource& NetGuest::steering() {
    return *impl_;
}
StepObserver& NetGuest::observer() {
    return *impl_;
}
std::optional<std::string> NetGuest::waitingFor() const {
    return impl_->waitingFor();
}
Traffic NetGuest::traffic() const {
    return impl_->traffic();
}
void NetGuest::leave() {
    impl_->leave();
}

}  // namespace zeltrix::net
