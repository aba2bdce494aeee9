/*
 * Runs online play over loopback and checks what the lobby shows and which scene follows. A title
 * scene lies at the bottom of the stack, one session's lobby is pushed over it, and the other
 * session is driven directly. A host must be open before a guest can join, because the guest takes
 * its port from the host. Changes that cross the link are awaited with stepUntil, while those made
 * locally are checked right after the input.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "menus/MenusTestSupport.h"
#include "menus/OnlineLobbyScene.h"
#include "menus/OnlineSession.h"
#include "menus/TitleNotice.h"
#include "menus/TitleScene.h"
#include "platform/engine/LabelTTF.h"
#include "scene/CurveGameScene.h"

namespace zeltrix {
namespace {

// A host and a guest on this machine's loopback, both pumped by the one director: the
// lobby of one of them on screen over the title, the other only its session.
class OnlineLobbyTest : public testing::MenusTest {
protected:
    void SetUp() override {
        title_ = TitleScene::create(false);
        ASSERT_NE(title_, nullptr);
        director_->runWithScene(title_);
        // One frame lets the title become the running scene before a lobby is pushed over it.
        step();
    }
    void TearDown() override {
        // The sessions are let go before the base class resets the engine singletons.
        guest_.reset();
        host_.reset();
        // An empty notice replaces whatever the test posted, so its text does not turn up on a
        // later title.
        TitleNotice::post({});
        MenusTest::TearDown();
    }

    // No port is chosen here; the guest and the tests ask the session for the one it has. A failed
    // start is reported with its error text, and host_ is then null.
    std::shared_ptr<OnlineSession> openHost() {
        OnlineHostSettings settings;
        settings.bindAddress = "127.0.0.1";
        settings.name = "Hana";
        std::string error;
        host_ = OnlineSession::host(settings, error);
        EXPECT_TRUE(host_) << error;
        return host_;
    }
    // Needs openHost() first, since it reads the port through host_. Joining only begins here: the
    // link is made over the frames that follow.
    std::shared_ptr<OnlineSession> openGuest(const std::string& name) {
        OnlineJoinSettings settings;
        settings.host = "127.0.0.1";
        settings.port = host_->port();
        settings.name = name;
        std::string error;
        guest_ = OnlineSession::join(settings, error);
        EXPECT_TRUE(guest_) << error;
        return guest_;
    }
    OnlineLobbyScene* showLobby(const std::shared_ptr<OnlineSession>& session) {
        OnlineLobbyScene* lobby = OnlineLobbyScene::create(session, MatchSetup{{}, 3, 5, 5, {}});
        // Pushed, not run, so the title stays beneath and leaving the lobby can return to it.
        director_->pushScene(lobby);
        step();
        return lobby;
    }
    // Frames until done() holds; the loopback needs a little real time between them. False
    // after a bound far above what the link takes.
    bool stepUntil(const std::function<bool()>& done) {
        // At most 3000 frames, which is 50 s on the virtual clock and at least 3 s of real time
        // with the sleeps.
        for (int frame = 0; frame < 3000; ++frame) {
            if (done()) {
                return true;
            }
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, because the last step may have been the one that made it true.
        return done();
    }
    // A missing label gives a text that matches no expected line, so the check fails with a
    // message instead of using a null pointer.
    static std::string text(const engine::LabelTTF* label) { return label ? label->getString() : "(none)"; }

    TitleScene* title_ = nullptr;
    std::shared_ptr<OnlineSession> host_;
    std::shared_ptr<OnlineSession> guest_;
};

TEST_F(OnlineLobbyTest, HostSharesItsPortSetsItsSeatsAndSeesTheGuestTakeOne) {
    OnlineLobbyScene* lobby = showLobby(openHost());
    const std::string port = std::to_string(host_->port());
    EXPECT_NE(text(lobby->getAddressLine()).find("port " + port), std::string::npos)
        << text(lobby->getAddressLine());
    // Seats are counted from 0 in code and from 1 on screen, so index 0 reads "1".
    EXPECT_EQ(text(lobby->getSeatLine(0)), "1  you");
    EXPECT_EQ(text(lobby->getSeatLine(1)), "2  empty");
    ASSERT_NE(lobby->getStartButton(), nullptr);
    EXPECT_FALSE(lobby->getStartButton()->isEnabled()) << "one player";

    // Seat 2 through its holders, by touch and by its number key.
    tap(lobby->getSeatLine(1));
    EXPECT_EQ(text(lobby->getSeatLine(1)), "2  you");
    EXPECT_TRUE(lobby->getStartButton()->isEnabled());
    // The tap took the seat from empty to the host's own; three key presses go through both CPU
    // levels and back to empty. That leaves one player, so start is disabled again, and the seat
    // is free for the guest below.
    for (const char* holder : {"2  CPU easy", "2  CPU hard", "2  empty"}) {
        releaseKey(engine::KeyCode::Num2);
        EXPECT_EQ(text(lobby->getSeatLine(1)), holder);
    }
    EXPECT_FALSE(lobby->getStartButton()->isEnabled());

    openGuest("Ann");
    ASSERT_TRUE(stepUntil([&] { return text(lobby->getSeatLine(1)) == "2  Ann"; }))
        << text(lobby->getSeatLine(1));
    EXPECT_TRUE(lobby->getStartButton()->isEnabled());
    // Seat index 1 is the line that reads "2  Ann" on the host's screen.
    EXPECT_EQ(guest_->ownSeats(), std::vector<int>{1});
    // A guest's seat is not the host's to change.
    releaseKey(engine::KeyCode::Num2);
    EXPECT_EQ(text(lobby->getSeatLine(1)), "2  Ann");

    // Back leaves for the title.
    releaseKey(engine::KeyCode::Escape);
    // Extra frames for the change of scene that the key asked for.
    step(2);
    EXPECT_EQ(director_->getRunningScene(), title_);
}

TEST_F(OnlineLobbyTest, GuestLobbyNamesTheHostItsSeatAndWaitsForTheStart) {
    openHost();
    OnlineLobbyScene* lobby = showLobby(openGuest("Ann"));
    const std::string address = "127.0.0.1:" + std::to_string(host_->port());
    // Only one frame has passed since the lobby was pushed, so the link is not up yet.
    EXPECT_EQ(text(lobby->getAddressLine()), "connecting to " + address);
    ASSERT_TRUE(stepUntil([&] { return text(lobby->getAddressLine()) == "connected to " + address; }));
    EXPECT_EQ(text(lobby->getSeatLine(0)), "1  Hana");
    EXPECT_EQ(text(lobby->getSeatLine(1)), "2  you (Ann)");
    EXPECT_EQ(text(lobby->getStatusLine()), "waiting for the host to start");
    // A guest has no start button at all, rather than a disabled one.
    EXPECT_EQ(lobby->getStartButton(), nullptr);

    // The host starts: the match takes the lobby's place over the title.
    ASSERT_TRUE(host_->startMatch(MatchSetup{{}, 3, 5, 5, {}}));
    ASSERT_TRUE(
        stepUntil([&] { return dynamic_cast<CurveGameScene*>(director_->getRunningScene()) != nullptr; }));
    auto* match = dynamic_cast<CurveGameScene*>(director_->getRunningScene());
    ASSERT_NE(match->getOnlinePlay(), nullptr);
    EXPECT_FALSE(match->getOnlinePlay()->hosts());
    // Title and match make two. Had the match been pushed over the lobby, there would be three.
    EXPECT_EQ(director_->sceneStackSize(), 2u);
}

TEST_F(OnlineLobbyTest, HostLeavingBringsTheGuestFromItsMatchToTheTitleSayingWhy) {
    openHost();
    showLobby(openGuest("Ann"));
    // The guest must have joined before the host starts, or the match would begin without it.
    ASSERT_TRUE(stepUntil([&] { return guest_->joined(); }));
    ASSERT_TRUE(host_->startMatch(MatchSetup{{}, 3, 5, 5, {}}));
    ASSERT_TRUE(
        stepUntil([&] { return dynamic_cast<CurveGameScene*>(director_->getRunningScene()) != nullptr; }));
    guest_.reset();  // the lobby and the match hold it now

    // No lobby was made for the host, so the test gives up its own hold here and the session ends,
    // which the guest then notices.
    host_.reset();
    ASSERT_TRUE(stepUntil([&] { return director_->getRunningScene() == title_; }));
    step();
    // The cast gives null both for a missing child and for one that is not a label, so the next
    // check covers both.
    auto* line = dynamic_cast<engine::LabelTTF*>(title_->getChildByTag(TitleNotice::kTag));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getString(), "the host left");
}

}  // namespace
}  // namespace zeltrix
