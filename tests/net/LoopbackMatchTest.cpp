/*
 * Plays whole matches between a host in this process and guests in child processes, and checks
 * that they come to the same round ends and winner. A match runs from waitForGuests, which seats
 * them, through playToTheWinner, which builds and steps it, to waitForGuestsToLeave. Each pump
 * gathers the host's events in events_, and the waits for guests to join and leave count them
 * there. What a guest saw comes back as a report when its process finishes, to be set against the
 * host's own log.
 */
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

// The index ties a name to its entry in guests_: 1 is bo, the guest that gets killed. It does not
// give the seat, which depends on the order of joining.
const std::vector<std::string> kGuestNames{"ada", "bo", "cy"};

// A host in this process and three guests in forked ones, on 127.0.0.1, each guest with one
// player; the host keeps seat 4 for its own hard CPU player.
class LoopbackMatchTest : public ::testing::Test {
protected:
    void SetUp() override { openWithGuests(1); }

    // The guests play `matches` matches before they leave.
    void openWithGuests(int matches) {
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
            guests_.push_back(
                std::make_unique<ForkedGuest>(host_->port(), kGuestNames[i], 7u + 13u * i, matches));
            ASSERT_TRUE(guests_.back()->started());
        }
        // Set after the forks, so it takes effect in this process and not in the guests, which
        // have their own copy of the memory.
        RandomSeed::seedWith(20270104u);
    }

    // The match was built on the host's steering and observer, so it is destroyed first.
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

    // Counts from the start of the test, so over two matches the numbers add up.
    std::size_t count(NetEvent::Kind kind) const {
        return static_cast<std::size_t>(std::count_if(events_.begin(), events_.end(),
                                                      [kind](const NetEvent& e) { return e.kind == kind; }));
    }

    // Lobby until every guest holds a seat, then the match built and played to its winner,
    // `duringMatch` called after every frame; then until every guest that is still there left.
    void playMatch(const std::function<void()>& duringMatch) {
        waitForGuests();
        playToTheWinner(duringMatch);
        waitForGuestsToLeave();
    }

    void waitForGuests() {
        while (count(NetEvent::Kind::GuestJoined) < guests_.size() &&
               std::chrono::steady_clock::now() < deadline_) {
            pumpHost(5);
        }
        ASSERT_EQ(count(NetEvent::Kind::GuestJoined), guests_.size());
        // The host has no player of its own, so the three guests fill seats 0 to 2 and seat 3
        // stays free for the CPU.
        for (int seat = 0; seat < 3; ++seat) {
            seatOf_[host_->lobby().seat(seat).name] = seat;
        }
        ASSERT_TRUE(host_->setSeat(3, SeatHolder::HardCpu));
    }

    void playToTheWinner(const std::function<void()>& duringMatch) {
        match_.reset();
        MatchOptions options;
        options.pointsForVictory = 6;
        options.powerUps = {POWER_UP_INVINCIBLE,  POWER_UP_ADD_POINT,       POWER_UP_SPEED_UP,
                            POWER_UP_JUST_CURVES, POWER_UP_CHANGE_CONTROLS, POWER_UP_BREAK_THROUGH_WALLS};
        const std::optional<MatchRecord> start = host_->startMatch(options);
        ASSERT_TRUE(start.has_value());
        starts_.push_back(*start);
        // The predicate is true for seat 3 alone, the host's own CPU; the other seats are steered
        // by guests.
        match_ = std::make_unique<HeadlessNetMatch>(
            *start, [](int seat) { return seat == 3; }, host_->steering(), host_->observer());
        host_->attachPlayers(match_->players());
        host_->setCpuFactory([this](PlayerNumber number) { return match_->hardCpu(number); });
        auto next = std::chrono::steady_clock::now();
        while (!match_->finished() && std::chrono::steady_clock::now() < deadline_) {
            // While the match waits, the pump may spend 1 ms waiting for packets; otherwise it
            // gets no waiting time, so as not to hold up the frame.
            pumpHost(match_->waiting() ? 1 : 0);
            match_->frame();
            duringMatch();
            testing::keepPace(next);
        }
        ASSERT_TRUE(match_->finished());
    }

    void waitForGuestsToLeave() {
        // Guests already gone, a killed one included, are not waited for again: with one of three
        // gone, 2 are still there and the loop ends at a count of 1 + 2 = 3. It also ends at the
        // deadline.
        const std::size_t stillThere = guests_.size() - count(NetEvent::Kind::GuestLeft);
        const std::size_t leftBefore = count(NetEvent::Kind::GuestLeft);
        while (count(NetEvent::Kind::GuestLeft) < leftBefore + stillThere &&
               std::chrono::steady_clock::now() < deadline_) {
            pumpHost(5);
        }
    }

    engine::test::HeadlessEngine engine_;
    std::unique_ptr<NetHost> host_;
    std::vector<std::unique_ptr<ForkedGuest>> guests_;
    std::unique_ptr<HeadlessNetMatch> match_;
    std::vector<NetEvent> events_;
    std::vector<MatchRecord> starts_;
    // One allowance of 240 s, counted from the fixture's construction and shared by the waiting
    // loops of a test.
    const std::chrono::steady_clock::time_point deadline_ =
        std::chrono::steady_clock::now() + std::chrono::seconds(240);
    // The guests joined in any order: who got which seat.
    std::map<std::string, int> seatOf_;
};

void printTraffic(const std::vector<GuestReport>& reports) {
    for (const GuestReport& report : reports) {
        // Counts 60 steps as a second, so 3600 steps make 60 s. A guest that ran no step is left
        // out, as its rate would divide by zero.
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
        // The outer vector holds one list per match, here a single one, which has to equal the
        // host's own log round by round.
        EXPECT_EQ(report.ends, std::vector<std::vector<testing::RoundEndLog::End>>{match_->log.ends});
        EXPECT_EQ(report.winnerSeats, std::vector<int>{match_->winnerSeat()});
    }
    EXPECT_GE(match_->log.ends.size(), 2u);
    printTraffic(reports);
}

TEST_F(LoopbackMatchTest, AGuestKilledMidMatchHandsItsSeatToACpuAndTheMatchGoesOn) {
    bool killed = false;
    playMatch([&] {
        // Holds off until a round has ended, so the guest is lost in the middle of the match. The
        // flag keeps it to one kill, as this runs after each frame.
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
    // A killed process sends no goodbye, so the host learns of it by the 1 to 2 s timeout set in
    // openWithGuests.
    EXPECT_EQ(lost->reason, "connection lost");
    const auto handed = std::find_if(events_.begin(), events_.end(),
                                     [](const NetEvent& e) { return e.kind == NetEvent::Kind::SeatToCpu; });
    ASSERT_NE(handed, events_.end()) << "the match ended in the round the guest was lost";
    const int lostSeat = seatOf_.at("bo");
    EXPECT_EQ(handed->seat, lostSeat);
    // Every seat is filled: players are in seat order.
    EXPECT_TRUE(match_->players()[static_cast<std::size_t>(lostSeat)]->isCPUPlayer());
    // The two guests that stayed must agree with the host on all round ends, those after the loss
    // included.
    for (std::size_t i : {0u, 2u}) {
        const GuestReport report = guests_[i]->finish(std::chrono::seconds(60));
        EXPECT_EQ(report.exitStatus, 0) << kGuestNames[i] << ": " << report.goneReason;
        EXPECT_EQ(report.ends, std::vector<std::vector<testing::RoundEndLog::End>>{match_->log.ends})
            << kGuestNames[i];
    }
    // Back in the lobby the seat a CPU took over is empty again; the host's own CPU stays.
    ASSERT_TRUE(host_->backToLobby());
    EXPECT_EQ(host_->lobby().seat(lostSeat).holder, SeatHolder::Empty);
    EXPECT_EQ(host_->lobby().seat(3).holder, SeatHolder::HardCpu);
}

// The same, the guests staying for two matches.
class TwoMatchesLoopbackTest : public LoopbackMatchTest {
protected:
    void SetUp() override { openWithGuests(2); }
};

TEST_F(TwoMatchesLoopbackTest,
       BackInTheLobbyTheSameGuestsPlayASecondMatchFromAFreshStartAgreeingOnEveryRoundEnd) {
    waitForGuests();
    // A copy from before the first match, to compare with the lobby after the return.
    const Lobby lobby = host_->lobby();
    std::vector<std::vector<testing::RoundEndLog::End>> ends;
    std::vector<int> winners;
    for (int played = 0; played < 2; ++played) {
        SCOPED_TRACE(played);
        if (played > 0) {
            EXPECT_FALSE(host_->setSeat(3, SeatHolder::EasyCpu)) << "not before the lobby is back";
            // The guests' confirmations come in through the pump, so it keeps going until they
            // hold all the steps of the finished match.
            while (!host_->guestsCaughtUp() && std::chrono::steady_clock::now() < deadline_) {
                pumpHost(5);
            }
            ASSERT_TRUE(host_->guestsCaughtUp());
            ASSERT_TRUE(host_->backToLobby());
            EXPECT_FALSE(host_->backToLobby()) << "once";
            EXPECT_FALSE(host_->matchRunning());
            EXPECT_EQ(host_->lobby(), lobby);
        }
        bool triedEarly = false;
        playToTheWinner([&] {
            if (!triedEarly && !match_->log.ends.empty()) {
                // Set before the attempt, so that it is made once in each match, at the first
                // round end.
                triedEarly = true;
                EXPECT_FALSE(host_->backToLobby()) << "not before the winner";
            }
        });
        // An assertion that fails in playToTheWinner returns from that method alone; this one ends
        // the test too.
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_TRUE(triedEarly);
        EXPECT_EQ(host_->matchNumber(), static_cast<std::uint32_t>(played));
        ends.push_back(match_->log.ends);
        winners.push_back(match_->winnerSeat());
        EXPECT_GE(ends.back().size(), 2u);
    }
    waitForGuestsToLeave();
    ASSERT_EQ(starts_.size(), 2u);
    // RandomSeed is seeded once, before the first match, yet the second must get a seed of its own
    // and play out differently.
    EXPECT_NE(starts_[0].seed, starts_[1].seed);
    EXPECT_NE(ends[0], ends[1]);
    EXPECT_EQ(count(NetEvent::Kind::OutOfStep), 0u);
    // Two matches have one return to the lobby between them; after the second the guests leave.
    EXPECT_EQ(count(NetEvent::Kind::BackInLobby), 1u);
    for (std::size_t i = 0; i < guests_.size(); ++i) {
        const GuestReport report = guests_[i]->finish(std::chrono::seconds(60));
        EXPECT_EQ(report.exitStatus, 0) << kGuestNames[i] << ": " << report.goneReason;
        EXPECT_EQ(report.ends, ends) << kGuestNames[i];
        EXPECT_EQ(report.winnerSeats, winners) << kGuestNames[i];
    }
}

}  // namespace
}  // namespace zeltrix::net
