/*
 * Checks how guests enter a host's lobby, are refused, are taken into a match and leave, with
 * NetHost and NetGuest talking over loopback. openHost comes first, then join, which only begins a
 * connection; pumpUntil then runs both sides in turn until a condition holds. Tests compare the
 * guest's view with the host's: seats, lobby, match record, countdown, and the reasons given in
 * events. The last test moves the guest's clock by hand to measure how much silence it puts up
 * with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/NetGuest.h"
#include "net/NetHost.h"
#include "support/HeadlessEngine.h"

namespace zeltrix::net {
namespace {

// A host and guests in this process on 127.0.0.1, pumped in turn; no match is played.
class LinkTest : public ::testing::Test {
protected:
    void openHost(const std::string& password) {
        HostOptions options;
        options.bindAddress = "127.0.0.1";
        options.password = password;
        options.hostName = "hal";
        std::string error;
        host_ = NetHost::open(options, error);
        ASSERT_NE(host_, nullptr) << error;
    }

    // Needs openHost first, for the port. The guest is let in or refused later, in pumpUntil. The
    // reference stays good when guests_ grows, since the vector holds pointers, and ends with
    // guests_.clear().
    NetGuest& join(std::vector<std::string> names, const std::string& password = "", NetClock clock = {}) {
        JoinOptions options;
        options.clock = std::move(clock);
        options.port = host_->port();
        options.password = password;
        options.playerNames = std::move(names);
        std::string error;
        guests_.push_back(NetGuest::connect(options, error));
        EXPECT_NE(guests_.back(), nullptr) << error;
        return *guests_.back();
    }

    // Pumps everyone until `done`, within a generous bound.
    bool pumpUntil(const std::function<bool()>& done) {
        // The host goes first, so its answers can reach the guests within the same pass. Its
        // events are collected here, while a guest's stay with it until a test takes them.
        for (int i = 0; i < 2000 && !done(); ++i) {
            host_->pump(1);
            for (NetEvent& event : host_->takeEvents()) {
                hostEvents_.push_back(std::move(event));
            }
            for (auto& guest : guests_) {
                guest->pump();
            }
        }
        return done();
    }

    // Takes all the guest's waiting events to find the reason, so the others are lost to the test.
    // Without a HostGone event the result is empty, which matches none of the reasons expected
    // below.
    static std::string goneReason(NetGuest& guest) {
        for (const NetEvent& event : guest.takeEvents()) {
            if (event.kind == NetEvent::Kind::HostGone) {
                return event.reason;
            }
        }
        return "";
    }

    engine::test::HeadlessEngine engine_;
    std::unique_ptr<NetHost> host_;
    std::vector<std::unique_ptr<NetGuest>> guests_;
    std::vector<NetEvent> hostEvents_;
};

TEST_F(LinkTest, APasswordLetsInOnlyWhoKnowsIt) {
    const struct {
        const char* host;
        const char* guest;
        bool joins;
    } cases[] = {
        {"", "", true},        {"", "whatever", true},      {"sesame", "sesame", true},
        {"sesame", "", false}, {"sesame", "Sesame", false}, {"sesame", "sesame!", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " / " + c.guest);
        guests_.clear();
        host_.reset();
        openHost(c.host);
        NetGuest& guest = join({"gus"}, c.guest);
        // Stops on either outcome, so a wrong one shows at once as a failed expectation and not as
        // a timeout.
        ASSERT_TRUE(pumpUntil([&] { return guest.joined() || guest.gone(); }));
        EXPECT_EQ(guest.joined(), c.joins);
        if (!c.joins) {
            EXPECT_EQ(goneReason(guest), "wrong password");
            EXPECT_EQ(host_->lobby().players(), 0);
        }
    }
}

TEST_F(LinkTest, GuestsTakeFreeSeatsAndSeeTheLobbyAsTheHostHasIt) {
    openHost("");
    ASSERT_TRUE(host_->setSeat(0, SeatHolder::HostPlayer, "hana"));
    ASSERT_TRUE(host_->setSeat(1, SeatHolder::EasyCpu));
    NetGuest& pair = join({"ann", "bob"});
    ASSERT_TRUE(pumpUntil([&] { return pair.joined() && pair.lobby() == host_->lobby(); }));
    // The empty seats first, then the CPU's.
    EXPECT_EQ(pair.ownSeats(), (std::vector<int>{2, 3}));
    // Seat 0 is the host's and seats 2 and 3 are the pair's, so this guest can only take seat 1
    // from the CPU.
    NetGuest& late = join({"cid"});
    ASSERT_TRUE(pumpUntil([&] { return late.joined() && late.lobby() == host_->lobby(); }));
    EXPECT_EQ(late.ownSeats(), (std::vector<int>{1}));
    EXPECT_EQ(host_->lobby().seat(1).name, "cid");
    EXPECT_FALSE(host_->setSeat(1, SeatHolder::HardCpu)) << "a guest's seat is not the host's to give";

    NetGuest& crowd = join({"dee"});
    ASSERT_TRUE(pumpUntil([&] { return crowd.gone(); }));
    EXPECT_EQ(goneReason(crowd), "not enough free seats");

    // One link holds both ann and bob, so its leaving empties seats 2 and 3 together, and the
    // event names it by its first player.
    pair.leave();
    ASSERT_TRUE(pumpUntil([&] { return host_->lobby().seat(2).holder == SeatHolder::Empty; }));
    EXPECT_EQ(host_->lobby().seat(3).holder, SeatHolder::Empty);
    EXPECT_TRUE(std::any_of(hostEvents_.begin(), hostEvents_.end(), [](const NetEvent& e) {
        return e.kind == NetEvent::Kind::GuestLeft && e.name == "ann" && e.reason == "left";
    }));
}

TEST_F(LinkTest, AFourthGuestFindsTheLobbyFull) {
    openHost("");
    // Three guests of one player each leave one of the four seats empty, so the fourth is refused
    // for the number of guests, not for want of a seat.
    for (const char* name : {"a", "b", "c"}) {
        join({name});
    }
    ASSERT_TRUE(pumpUntil([&] { return host_->lobby().players() == 3; }));
    NetGuest& fourth = join({"d"});
    ASSERT_TRUE(pumpUntil([&] { return fourth.gone(); }));
    EXPECT_EQ(goneReason(fourth), "the lobby is full");
}

TEST_F(LinkTest, AMatchStartsForTheGuestsAndTheHostLeavingEndsItForThem) {
    openHost("");
    ASSERT_TRUE(host_->setSeat(0, SeatHolder::HostPlayer, "hana"));
    EXPECT_FALSE(host_->startMatch(MatchOptions{}).has_value()) << "one player is no match";
    NetGuest& guest = join({"gus"});
    ASSERT_TRUE(pumpUntil([&] { return guest.joined(); }));
    MatchOptions options;
    options.pointsForVictory = 4;
    options.powerUps = {POWER_UP_SPEED_UP};
    const std::optional<MatchRecord> start = host_->startMatch(options);
    ASSERT_TRUE(start.has_value());
    EXPECT_FALSE(host_->setSeat(2, SeatHolder::HardCpu)) << "the seats are fixed once the match runs";
    ASSERT_TRUE(pumpUntil([&] { return guest.origin().has_value(); }));
    EXPECT_EQ(*guest.origin(), *start);

    host_->beginCountdown(0);
    // Counting down and having begun are separate states, each asked for by round: the host has
    // announced round 0's countdown and nothing more.
    ASSERT_TRUE(pumpUntil([&] { return guest.hostCountingDown(0); }));
    EXPECT_FALSE(guest.hostCountingDown(1));
    EXPECT_FALSE(guest.hostBegan(0));

    NetGuest& late = join({"lou"});
    ASSERT_TRUE(pumpUntil([&] { return late.gone(); }));
    EXPECT_EQ(goneReason(late), "the match has already started");

    guest.takeEvents();
    host_->close();
    ASSERT_TRUE(pumpUntil([&] { return guest.gone(); }));
    EXPECT_EQ(goneReason(guest), "the host left");
}

TEST_F(LinkTest, AGuestWaitsForASilentHostAfterHalfASecondOfItsClock) {
    openHost("");
    ASSERT_TRUE(host_->setSeat(0, SeatHolder::HostPlayer, "hana"));
    std::uint64_t now = 1000;
    // The guest alone reads this clock, which stands still however long the pumping takes, until
    // the test moves it.
    NetGuest& guest = join({"gus"}, "", [&now] { return now; });
    ASSERT_TRUE(pumpUntil([&] { return guest.joined(); }));
    ASSERT_TRUE(host_->startMatch(MatchOptions{}).has_value());
    ASSERT_TRUE(pumpUntil([&] { return guest.origin().has_value(); }));
    // What the host sent last is already here on loopback; from now on it sends nothing.
    guest.pump();
    // Drops earlier events, so that the list at the end holds just the stall and the resumption.
    guest.takeEvents();

    now += 499;
    guest.pump();
    EXPECT_FALSE(guest.waitingFor().has_value());
    // After 499 ms of silence the guest does not wait yet; at exactly 500 ms it does.
    now += 1;
    guest.pump();
    EXPECT_EQ(guest.waitingFor(), std::optional<std::string>("hal"));
    // The host speaks again (it keeps a quiet link alive).
    ASSERT_TRUE(pumpUntil([&] { return !guest.waitingFor().has_value(); }));
    std::vector<NetEvent::Kind> kinds;
    for (const NetEvent& event : guest.takeEvents()) {
        kinds.push_back(event.kind);
    }
    EXPECT_EQ(kinds, (std::vector<NetEvent::Kind>{NetEvent::Kind::Stalled, NetEvent::Kind::Resumed}));
}

}  // namespace
}  // namespace zeltrix::net
