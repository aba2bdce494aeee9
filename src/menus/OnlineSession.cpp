/*
 * Ties one network link to the menus, the match scene and the frame loop. Exactly one of host_ and
 * guest_ is set by the factory functions, and most calls pick their side by that. A scheduler
 * entry runs pump each frame: it moves the link, lets handle note ends and replaced seats, keeps
 * the events for the lobby and updates the stall figures. During a match, localSteering opens a
 * pending turn per seat, predictionDrawn marks it drawn and StepWatch confirms it when a step
 * moves that way, which feeds unconfirmedSteps. The destructor reports the figures before it
 * closes the link.
 */
#include "menus/OnlineSession.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "menus/OnlineLobbyScene.h"
#include "menus/TitleNotice.h"
#include "model/PlayerModel.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

namespace zeltrix {

namespace {
// A wait between two steps of a running round longer than this counts as a stall.
constexpr auto kStallGap = std::chrono::milliseconds(100);
// Upper bound for a single round trip sample and for the steps reported as unconfirmed, so one
// long stall cannot push the prediction far ahead.
constexpr int kMaxRoundTripFrames = 60;
constexpr std::size_t kKeptEvents = 64;

// Cycles HostPlayer, EasyCpu, HardCpu, Empty and back to HostPlayer. The default also covers
// Guest, which cycleSeat turns away before calling this.
net::SeatHolder nextHolder(net::SeatHolder holder) {
    switch (holder) {
        case net::SeatHolder::HostPlayer:
            return net::SeatHolder::EasyCpu;
        case net::SeatHolder::EasyCpu:
            return net::SeatHolder::HardCpu;
        case net::SeatHolder::HardCpu:
            return net::SeatHolder::Empty;
        default:
            return net::SeatHolder::HostPlayer;
    }
}
}  // namespace

// Returns nullptr when the link cannot be opened. The host's own seats are filled before pumping
// starts, so they are taken before the session handles its first guest.
std::shared_ptr<OnlineSession> OnlineSession::host(const OnlineHostSettings& settings, std::string& error) {
    net::HostOptions options;
    options.port = settings.port;
    options.bindAddress = settings.bindAddress;
    options.password = settings.password;
    options.hostName = settings.name;
    std::unique_ptr<net::NetHost> link = net::NetHost::open(options, error);
    if (!link) {
        return nullptr;
    }
    for (const int seat : settings.ownSeats) {
        link->setSeat(seat, net::SeatHolder::HostPlayer, settings.name);
    }
    std::shared_ptr<OnlineSession> session(new OnlineSession);
    session->host_ = std::move(link);
    session->hostName_ = settings.name;
    session->lobbyAfterMatch_ = settings.lobbyAfterMatch;
    session->startPumping();
    return session;
}

// A returned session may still be waiting to be let in; joined() tells when that has happened.
std::shared_ptr<OnlineSession> OnlineSession::join(const OnlineJoinSettings& settings, std::string& error) {
    net::JoinOptions options;
    options.host = settings.host;
    options.port = settings.port;
    options.password = settings.password;
    options.playerNames = {settings.name};
    std::unique_ptr<net::NetGuest> link = net::NetGuest::connect(options, error);
    if (!link) {
        return nullptr;
    }
    std::shared_ptr<OnlineSession> session(new OnlineSession);
    session->guest_ = std::move(link);
    // A colon in the host means a bare IPv6 address, which needs brackets to keep its own colons
    // apart from the port's; "den" with port 24680 becomes "den:24680".
    const bool bare = settings.host.find(':') != std::string::npos;
    session->hostAddress_ =
        (bare ? "[" + settings.host + "]" : settings.host) + ":" + std::to_string(settings.port);
    session->startPumping();
    return session;
}

// The order matters: onEnd_ runs while the link still exists, so it can read the traffic. The
// scheduler entry goes next because its callback holds a plain pointer to this session. The link
// is closed last.
OnlineSession::~OnlineSession() {
    if (onEnd_) {
        onEnd_(*this);
    }
    if (pumpOwner_ && engine::Director::instanceIfExists() != nullptr) {
        engine::Director::getInstance()->getScheduler().unscheduleUpdate(pumpOwner_.get());
    }
    if (host_) {
        host_->close();
    }
    if (guest_) {
        guest_->leave();
    }
}

// The node exists only as the key for the scheduler entry. The callback captures a plain this, so
// it does not keep the session alive.
void OnlineSession::startPumping() {
    pumpOwner_ = engine::Node::create();
    lastStepAt_ = secondStartedAt_ = std::chrono::steady_clock::now();
    // Before the scenes' own updates, so a frame steps on what has just come in.
    engine::Director::getInstance()->getScheduler().scheduleUpdate(
        pumpOwner_.get(), std::numeric_limits<int>::min() + 1, [this](float) { pump(); }, false);
}

// frame_ advances before anything else, so frame numbers start at 1 and 0 can mean "no turn yet"
// in PendingTurn. Each event is handled before it is moved into the kept list.
void OnlineSession::pump() {
    ++frame_;
    if (host_) {
        host_->pump();
        for (net::NetEvent& event : host_->takeEvents()) {
            handle(event);
            keep(std::move(event));
        }
    } else {
        guest_->pump();
        for (net::NetEvent& event : guest_->takeEvents()) {
            handle(event);
            keep(std::move(event));
        }
    }
    noteFrame();
}

void OnlineSession::handle(const net::NetEvent& event) {
    using Kind = net::NetEvent::Kind;
    // Only a guest's session ends this way, and the first reason stays: an event that follows
    // neither replaces it nor posts a second notice. On the host OutOfStep is just counted below.
    if (guest_ && (event.kind == Kind::HostGone || event.kind == Kind::OutOfStep) && !ended_) {
        ended_ = event.reason.empty() ? std::string("the link to the host ended") : event.reason;
        TitleNotice::post(*ended_);
    }
    // Noted twice: replaced_ is emptied by the match when it takes the seats, while the figures
    // keep them for the report.
    if (event.kind == Kind::SeatToCpu) {
        replaced_.push_back(event.seat);
        figures_.seatsToCpu.push_back(event.seat);
    }
    if (event.kind == Kind::OutOfStep) {
        ++figures_.outOfStep;
    }
}

// Once a frame: the seconds of running rounds, and those with a wait of over 100 ms.
void OnlineSession::noteFrame() {
    const auto now = std::chrono::steady_clock::now();
    // Between rounds the clocks are moved along, so a countdown or a pause between rounds is not
    // counted as a stall.
    if (!roundRuns_) {
        secondStartedAt_ = lastStepAt_ = now;
        secondStalled_ = false;
        return;
    }
    if (now - lastStepAt_ > kStallGap) {
        secondStalled_ = true;
    }
    if (now - secondStartedAt_ >= std::chrono::seconds(1)) {
        figures_.roundSeconds += 1.0;
        figures_.stalledSeconds += secondStalled_ ? 1.0 : 0.0;
        secondStartedAt_ = now;
        // A wait still going on at the end of a second also marks the next one: if the last step
        // was 250 ms ago, the new second starts as stalled.
        secondStalled_ = now - lastStepAt_ > kStallGap;
    }
}

void OnlineSession::keep(net::NetEvent event) {
    // Nobody takes them during a match: the newest are enough for a lobby.
    if (events_.size() >= kKeptEvents) {
        // Drops the oldest event, so the list never grows beyond 64.
        events_.erase(events_.begin());
    }
    events_.push_back(std::move(event));
}

double OnlineSession::secondsOpen() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - opened_).count();
}

std::vector<net::NetEvent> OnlineSession::takeEvents() {
    return std::exchange(events_, {});
}

const net::Lobby& OnlineSession::lobby() const {
    return host_ ? host_->lobby() : guest_->lobby();
}

std::uint16_t OnlineSession::port() const {
    return host_ ? host_->port() : 0;
}

// A host is always in its own game; a guest has to be let in first.
bool OnlineSession::joined() const {
    return host_ || guest_->joined();
}

std::vector<int> OnlineSession::ownSeats() const {
    if (guest_) {
        return guest_->ownSeats();
    }
    std::vector<int> seats;
    for (int seat = 0; seat < net::Lobby::kSeats; ++seat) {
        if (host_->lobby().seat(seat).holder == net::SeatHolder::HostPlayer) {
            seats.push_back(seat);
        }
    }
    return seats;
}

// Returns false on a guest, for a seat outside 0 to 3 and for a seat a guest holds, so a person
// cannot be cycled out. The name is passed along only when the seat goes to the host's player.
bool OnlineSession::cycleSeat(int seat) {
    if (!host_ || seat < 0 || seat >= net::Lobby::kSeats) {
        return false;
    }
    const net::LobbySeat& now = host_->lobby().seat(seat);
    if (now.holder == net::SeatHolder::Guest) {
        return false;
    }
    const net::SeatHolder next = nextHolder(now.holder);
    return host_->setSeat(seat, next, next == net::SeatHolder::HostPlayer ? hostName_ : std::string());
}

std::optional<MatchRecord> OnlineSession::startMatch(const MatchSetup& setup) {
    if (!host_) {
        return std::nullopt;
    }
    net::MatchOptions options;
    options.pointsForVictory = static_cast<unsigned>(setup.pointsToVictory);
    options.speedSetting = static_cast<unsigned>(setup.curveSpeed);
    options.radiusSetting = static_cast<unsigned>(setup.curveRadius);
    for (const int kind : setup.powerUps) {
        options.powerUps.push_back(static_cast<PowerUpType>(kind));
    }
    // Kept for returnToLobby, so the next lobby starts with the same match options.
    setup_ = setup;
    return host_->startMatch(options);
}

// Compares match numbers rather than keeping a flag: an empty enteredMatch_ equals no number, so
// the first start passes, and the same match is refused until the link reports another number.
std::optional<MatchRecord> OnlineSession::takeReceivedStart() {
    if (!guest_ || !guest_->origin() || enteredMatch_ == guest_->matchNumber()) {
        return std::nullopt;
    }
    enteredMatch_ = guest_->matchNumber();
    return guest_->origin();
}

// With match 3 entered, this turns true when the link has no origin any more or already reports
// match 4. A guest that has entered no match gets false while an origin is there.
bool OnlineSession::backInLobby() const {
    // No match, or the next one already: the one on screen is over.
    return guest_ && guest_->joined() &&
           (!guest_->origin() || (enteredMatch_ && guest_->matchNumber() != *enteredMatch_));
}

// Returns false, with the scenes untouched, when the host's link refuses to go back. Without
// lobbyAfterMatch the host only drops to the root scene and the link is left as it is.
bool OnlineSession::returnToLobby() {
    engine::Director* director = engine::Director::getInstance();
    if (host_ && !lobbyAfterMatch_) {
        director->popToRootScene();
        return true;
    }
    if (host_ && !host_->backToLobby()) {
        return false;
    }
    director->popToRootScene();
    // Over the title, as it came the first time.
    if (OnlineLobbyScene* lobby = OnlineLobbyScene::create(shared_from_this(), setup_)) {
        director->pushScene(lobby);
    }
    return true;
}

std::optional<net::Traffic> OnlineSession::traffic(int guest) const {
    if (host_) {
        return host_->trafficWith(guest);
    }
    return guest_->traffic();
}

// A seat counts as local by the present lobby state, so the answer can change when a seat changes
// hands.
bool OnlineSession::isLocalSeat(int seat) const {
    const std::vector<int> own = ownSeats();
    return std::find(own.begin(), own.end(), seat) != own.end();
}

SteeringSource* OnlineSession::steering() {
    return host_ ? &host_->steering() : &guest_->steering();
}

// Builds the set anew on each call, so a recorder from an earlier match is not kept. The returned
// pointer belongs to this session, and recorder may be null.
StepObserver* OnlineSession::observer(StepObserver* recorder) {
    observers_ = net::StepObservers();
    observers_.add(host_ ? &host_->observer() : &guest_->observer());
    observers_.add(&watch_);
    if (recorder != nullptr) {
        observers_.add(recorder);
    }
    return &observers_;
}

// Only the host announces a countdown; on a guest the call does nothing, and roundStart reads what
// the host announced.
void OnlineSession::roundStarting(std::size_t round) {
    if (host_) {
        host_->beginCountdown(round);
    }
}

OnlineMatchLink::RoundStart OnlineSession::roundStart(std::size_t round) const {
    // Tested before the countdown, so a round that has begun is reported as running even if its
    // countdown is still known.
    if (guest_ && guest_->hostBegan(round)) {
        return RoundStart::Running;
    }
    if (guest_ && guest_->hostCountingDown(round)) {
        return RoundStart::CountingDown;
    }
    return RoundStart::NotYet;
}

// The raw command goes to the link on every call, but a measurement starts only when the effective
// direction changes. Holding a key therefore does not restart it. A new turn replaces one still
// pending for that seat.
void OnlineSession::localSteering(int seat, Direction command, Direction effective) {
    if (!guest_) {
        return;
    }
    guest_->setLocalSteering(seat, command);
    // A turn measured is a change of the seat's steering.
    if (seat >= 0 && seat < 4 && turns_[static_cast<std::size_t>(seat)].direction != effective) {
        turns_[static_cast<std::size_t>(seat)] = PendingTurn{effective, frame_, false, false, false};
    }
}

// Counts a turn once, when the newest predicted direction first matches it. A turn made in frame
// 100 and reported here in frame 101 was drawn in frame 100, which gives 0 frames.
void OnlineSession::predictionDrawn(int seat, Direction newest) {
    if (seat < 0 || seat >= 4) {
        return;
    }
    PendingTurn& turn = turns_[static_cast<std::size_t>(seat)];
    if (turn.frame != 0 && !turn.drawn && newest == turn.direction) {
        turn.drawn = true;
        // Drawn in the frame before this one.
        figures_.predictedFrames.push_back(static_cast<int>(frame_ - 1 - turn.frame));
    }
}

int OnlineSession::unconfirmedSteps() const {
    // Until a turn of this guest came back, the link's round trip and two steps of buffer.
    const double frames =
        figures_.confirmedFrames.empty() && guest_ ? guest_->roundTripMs() * 0.06 + 2.0 : roundTripFrames_;
    // Before the first confirmed turn, a round trip of 100 ms gives 100 * 0.06 + 2 = 8 steps at 60
    // frames a second. The result stays within 1 to 60.
    return std::clamp(static_cast<int>(std::lround(frames)), 1, kMaxRoundTripFrames);
}

std::optional<std::string> OnlineSession::waitingFor() const {
    return host_ ? host_->waitingFor() : guest_->waitingFor();
}

// Hands the seats over and empties the list, so the match sees each replacement once.
std::vector<int> OnlineSession::takeReplacedSeats() {
    return std::exchange(replaced_, {});
}

// Replacements from before this match are dropped, as they do not concern the new players. The
// factory is used by the host only.
void OnlineSession::attachPlayers(PlayerList& players, CpuFactory cpuFactory) {
    replaced_.clear();
    if (host_) {
        host_->attachPlayers(players);
        host_->setCpuFactory(std::move(cpuFactory));
    } else {
        guest_->attachPlayers(players);
    }
}

// Runs after each step of the match and looks for the first step that carries a pending local
// turn. Turns are opened on guests only, so on a host this just keeps the round clock going.
void OnlineSession::StepWatch::afterStep(const PlayerList& players, std::size_t, std::size_t) {
    OnlineSession& s = session_;
    s.roundRuns_ = true;
    s.lastStepAt_ = std::chrono::steady_clock::now();
    for (const auto& player : players) {
        const int seat = player->getPlayerNumber();
        PendingTurn& turn = s.turns_[static_cast<std::size_t>(seat)];
        if (turn.frame == 0 || turn.confirmed) {
            continue;
        }
        if (!player->isPlaying()) {
            turn.drawn = turn.confirmed = true;  // out of the round: nothing to show
            continue;
        }
        if (player->getMoveDirection() != turn.direction) {
            turn.sawOther = true;
            continue;
        }
        // Steps made before the turn can already move the same way, as in a quick left, straight,
        // left. A match counts only after a step with another direction was seen.
        if (!turn.sawOther) {
            continue;
        }
        turn.confirmed = true;
        const int frames = static_cast<int>(s.frame_ - turn.frame);
        s.figures_.confirmedFrames.push_back(frames);
        // Moves a fifth of the way to the new sample: from 12, a turn confirmed after 20 frames
        // gives 13.6. A sample of 200 counts as 60 and gives 21.6.
        s.roundTripFrames_ += 0.2 * (std::min(frames, kMaxRoundTripFrames) - s.roundTripFrames_);
    }
}

// Stops the stall clock until the next round's first step. finished is gathered over the rounds,
// so a later call with false does not clear it.
void OnlineSession::StepWatch::roundEnded(std::size_t, std::size_t, std::uint64_t hash, bool finished) {
    session_.roundRuns_ = false;
    // A turn the round's end cut short is no turn of the next round.
    for (PendingTurn& turn : session_.turns_) {
        turn.drawn = turn.confirmed = true;
    }
    session_.figures_.matchFinished = session_.figures_.matchFinished || finished;
    session_.figures_.roundHashes.push_back(hash);
}

}  // namespace zeltrix
