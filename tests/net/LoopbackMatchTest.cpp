#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/RandomSeed.h"
#include "net/NetHost.h"
#include "net/support/ForkedGuest.h"
#include "net/support/HeadlessNetMatch.h"
#include "support/HeadlessEngine.h"

namespace zeltrix::net {
namespace {

using testing::ForkedGuest;
using testing::GuestReport;
using testing::HeadlessNetMatch;

const std::vector<std::string> kGuestNames{"ada", "bo", "cy"};

// A host in this process and three guests in forked ones, on 127.0.0.1, each guest with one
// player; the host keeps seat 4 for its own hard CPU player.
class LoopbackMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostOptions options;
        options.bindAddress = "127.0.0.1";
        options.hostName = "hostess";
        // A killed guest is noticed within seconds, not the game's quarter minute.
        options.peerTimeoutMinMs = 1000;
        options.peerTimeoutMaxMs = 2000;
        std::string error;
        host = NetHost::open(options, error);
        ASSERT_NE(host, nullptr) << error;
        for (std::size_t i = 0; i < kGuestNames.size(); ++i) {
            guests.push_back(std::make_unique<ForkedGuest>(host->port(), kGuestNames[i], 7u + 13u * i));
            ASSERT_TRUE(guests.back()->started());
        }
        RandomSeed::seedWith(20270104u);
    }

    void TearDown() override {
        match.reset();
        host.reset();
    }

    void pumpHost(std::uint32_t waitMs) {
        host->pump(waitMs);
        for (NetEvent& event : host->takeEvents()) {
            events.push_back(std::move(event));
        }
    }

    std::size_t count(NetEvent::Kind kind) const {
        return static_cast<std::size_t>(std::count_if(events.begin(), events.end(),
                                                      [kind](const NetEvent& e) { return e.kind == kind; }));
    }

    // Lobby until every guest holds a seat, then the match built and played to its winner,
    // `duringMatch` called after every frame; then until every guest that is still there left.
    void playMatch(const std::function<void()>& duringMatch) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
        while (count(NetEvent::Kind::GuestJoined) < guests.size() &&
               std::chrono::steady_clock::now() < deadline) {
            pumpHost(5);
        }
        ASSERT_EQ(count(NetEvent::Kind::GuestJoined), guests.size());
        for (int seat = 0; seat < 3; ++seat) {
            seatOf[host->lobby().seat(seat).name] = seat;
        }
        ASSERT_TRUE(host->setSeat(3, SeatHolder::HardCpu));
        MatchOptions options;
        options.pointsForVictory = 6;
        options.powerUps = {POWER_UP_INVINCIBLE,  POWER_UP_ADD_POINT,       POWER_UP_SPEED_UP,
                            POWER_UP_JUST_CURVES, POWER_UP_CHANGE_CONTROLS, POWER_UP_BREAK_THROUGH_WALLS};
        const std::optional<MatchRecord> start = host->startMatch(options);
        ASSERT_TRUE(start.has_value());
        match = std::make_unique<HeadlessNetMatch>(
            *start, [](int seat) { return seat == 3; }, host->steering(), host->observer());
        host->attachPlayers(match->players());
        host->setCpuFactory([this](PlayerNumber number) { return match->hardCpu(number); });
        auto next = std::chrono::steady_clock::now();
        while (!match->finished() && std::chrono::steady_clock::now() < deadline) {
            pumpHost(match->waiting() ? 1 : 0);
            match->frame();
            duringMatch();
            testing::keepPace(next);
        }
        ASSERT_TRUE(match->finished());
        const std::size_t stillThere = guests.size() - count(NetEvent::Kind::GuestLeft);
        const std::size_t leftBefore = count(NetEvent::Kind::GuestLeft);
        while (count(NetEvent::Kind::GuestLeft) < leftBefore + stillThere &&
               std::chrono::steady_clock::now() < deadline) {
            pumpHost(5);
        }
    }

    engine::test::HeadlessEngine engine;
    std::unique_ptr<NetHost> host;
    std::vector<std::unique_ptr<ForkedGuest>> guests;
    std::unique_ptr<HeadlessNetMatch> match;
    std::vector<NetEvent> events;
    // The guests joined in any order: who got which seat.
    std::map<std::string, int> seatOf;
};

void printTraffic(const std::vector<GuestReport>& reports) {
    for (const GuestReport& report : reports) {
        const double seconds = static_cast<double>(report.steps) / 60.0;
        if (seconds > 0.0) {
            std::printf("guest traffic over %.1f s of match: up %.2f KB/s, down %.2f KB/s\n", seconds,
                        static_cast<double>(report.traffic.sentBytes) / 1024.0 / seconds,
                        static_cast<double>(report.traffic.receivedBytes) / 1024.0 / seconds);
        }
    }
}

TEST_F(LoopbackMatchTest, HostAndThreeGuestsPlayToTheWinnerAgreeingOnEveryRoundEnd) {
    playMatch([] {});
    EXPECT_EQ(count(NetEvent::Kind::OutOfStep), 0u);
    EXPECT_EQ(count(NetEvent::Kind::SeatToCpu), 0u);
    for (const NetEvent& event : events) {
        if (event.kind == NetEvent::Kind::GuestLeft) {
            EXPECT_EQ(event.reason, "left") << event.name;
        }
    }
    ASSERT_GE(match->winnerSeat(), 0);
    std::vector<GuestReport> reports;
    for (auto& guest : guests) {
        reports.push_back(guest->finish(std::chrono::seconds(60)));
        const GuestReport& report = reports.back();
        EXPECT_EQ(report.exitStatus, 0);
        EXPECT_EQ(report.ends, match->log.ends);
        EXPECT_EQ(report.winnerSeat, match->winnerSeat());
    }
    EXPECT_GE(match->log.ends.size(), 2u);
    printTraffic(reports);
}

TEST_F(LoopbackMatchTest, AGuestKilledMidMatchHandsItsSeatToACpuAndTheMatchGoesOn) {
    bool killed = false;
    playMatch([&] {
        if (!killed && !match->log.ends.empty()) {
            guests[1]->kill();
            killed = true;
        }
    });
    ASSERT_TRUE(killed);
    ASSERT_GE(match->winnerSeat(), 0);
    EXPECT_EQ(count(NetEvent::Kind::OutOfStep), 0u);
    const auto lost = std::find_if(events.begin(), events.end(), [](const NetEvent& e) {
        return e.kind == NetEvent::Kind::GuestLeft && e.name == "bo";
    });
    ASSERT_NE(lost, events.end());
    EXPECT_EQ(lost->reason, "connection lost");
    const auto handed = std::find_if(events.begin(), events.end(),
                                     [](const NetEvent& e) { return e.kind == NetEvent::Kind::SeatToCpu; });
    ASSERT_NE(handed, events.end()) << "the match ended in the round the guest was lost";
    const int lostSeat = seatOf.at("bo");
    EXPECT_EQ(handed->seat, lostSeat);
    // Every seat is filled: players are in seat order.
    EXPECT_TRUE(match->players()[static_cast<std::size_t>(lostSeat)]->isCPUPlayer());
    for (std::size_t i : {0u, 2u}) {
        const GuestReport report = guests[i]->finish(std::chrono::seconds(60));
        EXPECT_EQ(report.exitStatus, 0) << kGuestNames[i] << ": " << report.goneReason;
        EXPECT_EQ(report.ends, match->log.ends) << kGuestNames[i];
    }
}

}  // namespace
}  // namespace zeltrix::net
