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
        host_ = NetHost::open(options, error);
        ASSERT_NE(host_, nullptr) << error;
        for (std::size_t i = 0; i < kGuestNames.size(); ++i) {
            guests_.push_back(std::make_unique<ForkedGuest>(host_->port(), kGuestNames[i], 7u + 13u * i));
            ASSERT_TRUE(guests_.back()->started());
        }
        RandomSeed::seedWith(20270104u);
    }

    void TearDown() override {
        match_.reset();
        host_.reset();
    }

    void pumpHost(std::uint32_t waitMs) {
        host_->pump(waitMs);
        for (NetEvent& event : host_->takeEvents()) {
            events_.push_back(std::move(event));
        }
    }

    std::size_t count(NetEvent::Kind kind) const {
        return static_cast<std::size_t>(std::count_if(events_.begin(), events_.end(),
                                                      [kind](const NetEvent& e) { return e.kind == kind; }));
    }

    // Lobby until every guest holds a seat, then the match built and played to its winner,
    // `duringMatch` called after every frame; then until every guest that is still there left.
    void playMatch(const std::function<void()>& duringMatch) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
        while (count(NetEvent::Kind::GuestJoined) < guests_.size() &&
               std::chrono::steady_clock::now() < deadline) {
            pumpHost(5);
        }
        ASSERT_EQ(count(NetEvent::Kind::GuestJoined), guests_.size());
        for (int seat = 0; seat < 3; ++seat) {
            seatOf_[host_->lobby().seat(seat).name] = seat;
        }
        ASSERT_TRUE(host_->setSeat(3, SeatHolder::HardCpu));
        MatchOptions options;
        options.pointsForVictory = 6;
        options.powerUps = {POWER_UP_INVINCIBLE,  POWER_UP_ADD_POINT,       POWER_UP_SPEED_UP,
                            POWER_UP_JUST_CURVES, POWER_UP_CHANGE_CONTROLS, POWER_UP_BREAK_THROUGH_WALLS};
        const std::optional<MatchRecord> start = host_->startMatch(options);
        ASSERT_TRUE(start.has_value());
        match_ = std::make_unique<HeadlessNetMatch>(
            *start, [](int seat) { return seat == 3; }, host_->steering(), host_->observer());
        host_->attachPlayers(match_->players());
        host_->setCpuFactory([this](PlayerNumber number) { return match_->hardCpu(number); });
        auto next = std::chrono::steady_clock::now();
        while (!match_->finished() && std::chrono::steady_clock::now() < deadline) {
            pumpHost(match_->waiting() ? 1 : 0);
            match_->frame();
            duringMatch();
            testing::keepPace(next);
        }
        ASSERT_TRUE(match_->finished());
        const std::size_t stillThere = guests_.size() - count(NetEvent::Kind::GuestLeft);
        const std::size_t leftBefore = count(NetEvent::Kind::GuestLeft);
        while (count(NetEvent::Kind::GuestLeft) < leftBefore + stillThere &&
               std::chrono::steady_clock::now() < deadline) {
            pumpHost(5);
        }
    }

    engine::test::HeadlessEngine engine_;
    std::unique_ptr<NetHost> host_;
    std::vector<std::unique_ptr<ForkedGuest>> guests_;
    std::unique_ptr<HeadlessNetMatch> match_;
    std::vector<NetEvent> events_;
    // The guests joined in any order: who got which seat.
    std::map<std::string, int> seatOf_;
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
    for (const NetEvent& event : events_) {
        if (event.kind == NetEvent::Kind::GuestLeft) {
            EXPECT_EQ(event.reason, "left") << event.name;
        }
    }
    ASSERT_GE(match_->winnerSeat(), 0);
    std::vector<GuestReport> reports;
    for (auto& guest : guests_) {
        reports.push_back(guest->finish(std::chrono::seconds(60)));
        const GuestReport& report = reports.back();
        EXPECT_EQ(report.exitStatus, 0);
        EXPECT_EQ(report.ends, match_->log.ends);
        EXPECT_EQ(report.winnerSeat, match_->winnerSeat());
    }
    EXPECT_GE(match_->log.ends.size(), 2u);
    printTraffic(reports);
}

TEST_F(LoopbackMatchTest, AGuestKilledMidMatchHandsItsSeatToACpuAndTheMatchGoesOn) {
    bool killed = false;
    playMatch([&] {
        if (!killed && !match_->log.ends.empty()) {
            guests_[1]->kill();
            killed = true;
        }
    });
    ASSERT_TRUE(killed);
    ASSERT_GE(match_->winnerSeat(), 0);
    EXPECT_EQ(count(NetEvent::Kind::OutOfStep), 0u);
    const auto lost = std::find_if(events_.begin(), events_.end(), [](const NetEvent& e) {
        return e.kind == NetEvent::Kind::GuestLeft && e.name == "bo";
    });
    ASSERT_NE(lost, events_.end());
    EXPECT_EQ(lost->reason, "connection lost");
    const auto handed = std::find_if(events_.begin(), events_.end(),
                                     [](const NetEvent& e) { return e.kind == NetEvent::Kind::SeatToCpu; });
    ASSERT_NE(handed, events_.end()) << "the match ended in the round the guest was lost";
    const int lostSeat = seatOf_.at("bo");
    EXPECT_EQ(handed->seat, lostSeat);
    // Every seat is filled: players are in seat order.
    EXPECT_TRUE(match_->players()[static_cast<std::size_t>(lostSeat)]->isCPUPlayer());
    for (std::size_t i : {0u, 2u}) {
        const GuestReport report = guests_[i]->finish(std::chrono::seconds(60));
        EXPECT_EQ(report.exitStatus, 0) << kGuestNames[i] << ": " << report.goneReason;
        EXPECT_EQ(report.ends, match_->log.ends) << kGuestNames[i];
    }
}

}  // namespace
}  // namespace zeltrix::net
