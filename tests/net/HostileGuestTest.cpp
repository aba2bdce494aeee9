/*
 * Sets a raw ENet client against a NetHost with a match running and checks which packets cost the
 * guest its place, and that the host then plays on. Both ends live in one process and move by
 * frame(): it advances a clock the test owns, pumps the host, steps the match and drains the
 * client. SetUp leads the client through connecting and Hello to seat 0 before the match starts.
 * Tests send bytes, run frames until a condition holds, then read the disconnect reason, the
 * host's events and the match log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/EnetEndpoint.h"
#include "net/NetHost.h"
#include "net/PacketCodec.h"
#include "net/support/HeadlessNetMatch.h"
#include "replay/BuildIdentity.h"
#include "support/HeadlessEngine.h"

namespace zeltrix::net {
namespace {

using testing::HeadlessNetMatch;
using testing::RoundEndLog;

// At 16 ms a frame the host's half second of patience runs out between frame 31 (496 ms) and frame
// 32 (512 ms).
constexpr std::uint64_t kFrameMs = 16;

// A host whose match runs with one guest seat and a CPU's, the guest's held by a raw ENet client in this
// process that can send anything. The host reads a clock that moves one frame per frame.
class HostileGuestTest : public ::testing::Test {
protected:
    // The order follows from what each step needs: a port to connect to, a connection before Hello
    // can be sent, a seated guest before the match starts, and the match's players before they can
    // be attached to the host.
    void SetUp() override {
        HostOptions options;
        options.bindAddress = "127.0.0.1";
        options.clock = [this] { return now_; };
        std::string error;
        host_ = NetHost::open(options, error);
        ASSERT_NE(host_, nullptr) << error;
        client_ = EnetEndpoint::client(EnetEndpoint::Limits{}, error);
        ASSERT_NE(client_, nullptr) << error;
        peer_ = client_->connect("127.0.0.1", host_->port(), 0, error);
        ASSERT_NE(peer_, nullptr) << error;
        ASSERT_TRUE(exchangeUntil([this] { return connected_; }));
        send(PacketCodec::encode(Hello{BuildIdentity::current(), "", {"eve"}}), true);
        ASSERT_TRUE(exchangeUntil([this] { return host_->lobby().seat(0).holder == SeatHolder::Guest; }));
        // One CPU player: a round ends when either goes out, so rounds are short.
        ASSERT_TRUE(host_->setSeat(1, SeatHolder::HardCpu));
        MatchOptions match;
        match.pointsForVictory = pointsForVictory_;
        const std::optional<MatchRecord> start = host_->startMatch(match);
        ASSERT_TRUE(start.has_value());
        match_ = std::make_unique<HeadlessNetMatch>(
            *start, [](int seat) { return seat != 0; }, host_->steering(), host_->observer());
        host_->attachPlayers(match_->players());
        host_->setCpuFactory([this](PlayerNumber number) { return match_->hardCpu(number); });
    }

    // The match goes first because it was built on the host's steering and observer, which must
    // outlive it.
    void TearDown() override {
        match_.reset();
        host_.reset();
    }

    // Reliability picks the channel as well as the delivery flag. The flush sends the packet at
    // once, without waiting for the client's next service call in frame().
    void send(const std::string& bytes, bool reliable) {
        client_->send(peer_, reliable ? kReliableChannel : kSteeringChannel, bytes, reliable);
        client_->flush();
    }

    // One frame on both sides: the host's link and (once built) its match, the client's link.
    void frame() {
        // Time moves before the pump, so the host judges the guest's silence by the new time, and
        // the match steps after it, with whatever steering has just come in.
        now_ += kFrameMs;
        host_->pump(1);
        for (NetEvent& event : host_->takeEvents()) {
            events_.push_back(std::move(event));
        }
        if (match_) {
            match_->frame();
        }
        // A zero timeout empties the queue without blocking. Events other than connect and
        // disconnect are taken and dropped, since no test reads what the host sends.
        while (auto event = client_->service(0)) {
            if (event->type == EnetEndpoint::Event::Type::Connect) {
                connected_ = true;
            } else if (event->type == EnetEndpoint::Event::Type::Disconnect) {
                disconnectedWith_ = disconnectReasonFrom(event->data);
            }
        }
    }

    // Frames until `done`, at most a generous bound.
    template <typename Done>
    bool exchangeUntil(Done done) {
        // The condition is asked before each frame and once more after the loop, so one that
        // already holds costs no frame, and one with a side effect repeats it each time. The bound
        // of 3000 frames is 48 s of the host's clock.
        for (int i = 0; i < 3000 && !done(); ++i) {
            frame();
        }
        return done();
    }

    // The host and its guest anew, for the next case of a table.
    void restart() {
        // SetUp and TearDown are virtual, so a derived fixture gets its own preparation again.
        // Events and the disconnect reason are cleared because leftovers from the previous case
        // would satisfy the next one's checks at once. The clock is not set back.
        TearDown();
        events_.clear();
        connected_ = false;
        disconnectedWith_.reset();
        SetUp();
    }

    // An honest-looking guest's part: it confirms every step the host ran.
    void confirmSteps() {
        // The fields are the match number, the round, the steps held in that round and the
        // steering, here none. It goes unreliably, since a later confirmation makes up for a lost
        // one.
        send(PacketCodec::encode(Steering{0,
                                          static_cast<std::uint32_t>(match_->stepper().currentRound()),
                                          static_cast<std::uint32_t>(match_->stepper().stepsInRound()),
                                          {}}),
             false);
    }

    engine::test::HeadlessEngine engine_;
    unsigned pointsForVictory_ = 10;
    std::uint64_t now_ = 1000;
    std::unique_ptr<NetHost> host_;
    std::unique_ptr<EnetEndpoint> client_;
    EnetEndpoint::Peer peer_ = nullptr;
    bool connected_ = false;
    std::optional<DisconnectReason> disconnectedWith_;
    std::unique_ptr<HeadlessNetMatch> match_;
    std::vector<NetEvent> events_;
};

// Changes its own copy of the message. The second byte carries the protocol version, so at least
// two bytes are needed; the rest stays well formed, which leaves the version alone to object to.
std::string withVersion(std::string bytes, std::uint8_t version) {
    bytes[1] = static_cast<char>(version);
    return bytes;
}

// Each row gives the packets, how they are sent and the reason the guest must be dropped with. One
// packet is enough in all rows but the flood, where 400 valid pings make their number the offence.
TEST_F(HostileGuestTest, EachHostilePacketDropsTheGuestAndTheHostPlaysOnWithoutWaiting) {
    const std::string steerOwnSeat = PacketCodec::encode(Steering{0, 0, 0, {{0, DIRECTION_LEFT}}});
    const struct {
        const char* what;
        std::vector<std::string> packets;
        bool reliable;
        DisconnectReason reason;
    } cases[] = {
        {"steering a CPU's seat",
         {PacketCodec::encode(Steering{0, 0, 0, {{0, DIRECTION_LEFT}, {1, DIRECTION_RIGHT}}})},
         false,
         DisconnectReason::SeatNotYours},
        {"oversized",
         {PacketCodec::encode(Ping{}) + std::string(2000, 'x')},
         true,
         DisconnectReason::BadPacket},
        {"truncated", {steerOwnSeat.substr(0, steerOwnSeat.size() - 1)}, false, DisconnectReason::BadPacket},
        {"another protocol version",
         {withVersion(PacketCodec::encode(Ping{}), 1)},
         false,
         DisconnectReason::WrongVersion},
        {"a host's message",
         {PacketCodec::encode(Frames{0, 0, 0, 0, {0}})},
         false,
         DisconnectReason::BadPacket},
        {"a start", {PacketCodec::encode(MatchStart{1, MatchRecord{}})}, true, DisconnectReason::BadPacket},
        {"back to the lobby", {PacketCodec::encode(BackToLobby{0})}, true, DisconnectReason::BadPacket},
        {"a second hello",
         {PacketCodec::encode(Hello{BuildIdentity::current(), "", {"eve"}})},
         true,
         DisconnectReason::BadPacket},
        {"holding steps the host never ran",
         {PacketCodec::encode(Steering{0, 0, 5000, {}})},
         false,
         DisconnectReason::BadPacket},
        {"ending a round the host has not begun",
         {PacketCodec::encode(RoundEnd{0, 3, 10, 0})},
         true,
         DisconnectReason::BadPacket},
        {"steering in a match the host has not begun",
         {PacketCodec::encode(Steering{1, 0, 0, {}})},
         false,
         DisconnectReason::BadPacket},
        {"ending a round of a match the host has not begun",
         {PacketCodec::encode(RoundEnd{1, 0, 10, 0})},
         true,
         DisconnectReason::BadPacket},
        {"a flood", std::vector<std::string>(400, PacketCodec::encode(Ping{})), false,
         DisconnectReason::Flood},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != &cases[0]) {
            restart();
        }
        for (const std::string& bytes : c.packets) {
            send(bytes, c.reliable);
        }
        ASSERT_TRUE(exchangeUntil([this] { return disconnectedWith_.has_value(); }));
        EXPECT_EQ(*disconnectedWith_, c.reason);
        const auto left = std::find_if(events_.begin(), events_.end(),
                                       [](const NetEvent& e) { return e.kind == NetEvent::Kind::GuestLeft; });
        ASSERT_NE(left, events_.end());
        EXPECT_EQ(left->reason, describe(c.reason));
        // From here on every frame runs its step: nobody is waited for.
        const std::uint64_t stepsBefore = match_->log.steps;
        // 120 frames are 1920 ms of the host's clock, well past the half second after which a
        // silent guest still in its seat would be waited for.
        for (int i = 0; i < 120 && !match_->finished(); ++i) {
            frame();
            EXPECT_FALSE(host_->waitingFor().has_value());
        }
        if (!match_->finished()) {
            EXPECT_EQ(match_->log.steps, stepsBefore + 120);
        }
    }
}

TEST_F(HostileGuestTest, ASilentGuestIsWaitedForAfterHalfASecondAndResumesWhenItSpeaksAgain) {
    send(PacketCodec::encode(Steering{0, 0, 0, {}}), false);
    // 0.5 s of the host's clock is 32 frames of 16 ms.
    for (int i = 0; i < 40; ++i) {
        frame();
    }
    ASSERT_EQ(host_->waitingFor(), std::optional<std::string>("eve"));
    const std::uint64_t stalledAt = match_->log.steps;
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    EXPECT_EQ(match_->log.steps, stalledAt);
    ASSERT_TRUE(std::any_of(events_.begin(), events_.end(), [](const NetEvent& e) {
        return e.kind == NetEvent::Kind::Stalled && e.name == "eve";
    }));
    // Speaking again, confirming what it was sent, it is not waited for.
    send(PacketCodec::encode(Steering{0, 0, static_cast<std::uint32_t>(stalledAt), {}}), false);
    ASSERT_TRUE(exchangeUntil([this] { return !host_->waitingFor().has_value(); }));
    EXPECT_TRUE(std::any_of(events_.begin(), events_.end(),
                            [](const NetEvent& e) { return e.kind == NetEvent::Kind::Resumed; }));
    frame();
    EXPECT_GT(match_->log.steps, stalledAt);
}

TEST_F(HostileGuestTest, ARoundEndUnlikeTheHostsDropsTheGuestAsOutOfStepAndACpuTakesItsSeat) {
    // An honest-looking guest: it confirms every step the host ran, until round 1 begins.
    ASSERT_TRUE(exchangeUntil([this] {
        // Confirming inside the condition sends a packet before each frame; without it the host
        // would stop to wait for the guest before a long round could end.
        confirmSteps();
        return !match_->log.ends.empty();
    }));
    const RoundEndLog::End hostEnd = match_->log.ends.front();
    // Round and step count are the host's own and the hash differs in its lowest bit, so the hash
    // alone puts the guest out of step.
    send(PacketCodec::encode(RoundEnd{0, 0, static_cast<std::uint32_t>(hostEnd.steps), hostEnd.hash ^ 1u}),
         true);
    ASSERT_TRUE(exchangeUntil([this] { return disconnectedWith_.has_value(); }));
    EXPECT_EQ(*disconnectedWith_, DisconnectReason::OutOfStep);
    EXPECT_TRUE(std::any_of(events_.begin(), events_.end(), [](const NetEvent& e) {
        return e.kind == NetEvent::Kind::OutOfStep && e.name == "eve";
    }));
    // The guest may be dropped with the next round already under way, so the look at who plays its
    // seat waits until a second round has ended.
    ASSERT_TRUE(exchangeUntil([this] { return match_->log.ends.size() >= 2 || match_->finished(); }));
    ASSERT_FALSE(match_->finished());
    EXPECT_TRUE(match_->players()[0]->isCPUPlayer());
    frame();  // the host reports it at its next pump
    EXPECT_TRUE(std::any_of(events_.begin(), events_.end(), [](const NetEvent& e) {
        return e.kind == NetEvent::Kind::SeatToCpu && e.seat == 0;
    }));
}

// The same guest in a match to one point, played to its winner.
class HostileGuestAfterTheMatchTest : public HostileGuestTest {
protected:
    // The score to win is set first, because the base SetUp copies it into the match options.
    void SetUp() override {
        pointsForVictory_ = 1;
        HostileGuestTest::SetUp();
        ASSERT_FALSE(host_->backToLobby()) << "the match has no winner yet";
        ASSERT_TRUE(exchangeUntil([this] {
            confirmSteps();
            return match_->finished();
        }));
        // A round may end without a winner: then another follows.
        ASSERT_FALSE(match_->log.ends.empty());
    }
};

// A packet is a function of the host's round end because its steps and hash are known only once
// the case's own match is played. An empty reason means the guest must stay.
TEST_F(HostileGuestAfterTheMatchTest, BackInTheLobbyLatePacketsOfTheMatchAreLetBeAndOthersDropTheGuest) {
    using Packet = std::function<std::string(const RoundEndLog::End& hostEnd)>;
    // The match is the finished one (0) or the one to come (1). The flip is XORed into the hash: 0
    // sends the host's own hash, 4 turns over one bit and makes it disagree.
    const auto roundEnd = [](std::uint32_t match, std::uint64_t flip) {
        return [match, flip](const RoundEndLog::End& end) {
            return PacketCodec::encode(
                RoundEnd{match, 0, static_cast<std::uint32_t>(end.steps), end.hash ^ flip});
        };
    };
    const auto always = [](std::string bytes) { return [bytes](const RoundEndLog::End&) { return bytes; }; };
    const struct {
        const char* what;
        Packet packet;
        bool reliable;
        std::optional<DisconnectReason> reason;
    } cases[] = {
        {"late steering of the match",
         always(PacketCodec::encode(Steering{0, 0, 3, {{0, DIRECTION_LEFT}}})),
         false,
         {}},
        {"its round end, late", roundEnd(0, 0), true, {}},
        {"its round end, late and unlike the host's", roundEnd(0, 4), true, DisconnectReason::OutOfStep},
        {"steering of a match to come", always(PacketCodec::encode(Steering{1, 0, 0, {}})), false,
         DisconnectReason::BadPacket},
        {"a round end of a match to come", roundEnd(1, 0), true, DisconnectReason::BadPacket},
        {"a guest's way back to the lobby", always(PacketCodec::encode(BackToLobby{0})), true,
         DisconnectReason::BadPacket},
        {"a guest's start", always(PacketCodec::encode(MatchStart{1, MatchRecord{}})), true,
         DisconnectReason::BadPacket},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != &cases[0]) {
            restart();
        }
        ASSERT_TRUE(host_->backToLobby());
        EXPECT_FALSE(host_->matchRunning());
        send(c.packet(match_->log.ends.front()), c.reliable);
        if (c.reason) {
            ASSERT_TRUE(exchangeUntil([this] { return disconnectedWith_.has_value(); }));
            EXPECT_EQ(*disconnectedWith_, *c.reason);
            // In the lobby a dropped guest leaves its seat empty, where during a match a CPU takes
            // it over.
            EXPECT_EQ(host_->lobby().seat(0).holder, SeatHolder::Empty) << "the seat is free again";
            continue;
        }
        // A second of the host's clock, the guest keeping the link alive: it is still in, and
        // the next match has it in again.
        for (int i = 0; i < 60; ++i) {
            send(PacketCodec::encode(Ping{}), false);
            frame();
        }
        EXPECT_FALSE(disconnectedWith_.has_value());
        EXPECT_EQ(host_->lobby().seat(0).holder, SeatHolder::Guest);
        ASSERT_TRUE(host_->startMatch(MatchOptions{}).has_value());
        // Matches are numbered from 0, so the second is 1.
        EXPECT_EQ(host_->matchNumber(), 1u);
    }
}

}  // namespace
}  // namespace zeltrix::net
