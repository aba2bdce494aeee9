/*
 * Plays the guest's side of an online match against a host in a forked process and checks on which
 * scene the guest ends up. Each test joins over the loopback address, steps the headless director
 * until the match runs, and then brings about one ending: a differing round, a killed host or a
 * finished match. The session records why it ended, and the title shows that reason as a notice.
 * Screen, session and host are shared through the fixture, and the host must be started first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "menus/OnlineLobbyScene.h"
#include "menus/OnlineSession.h"
#include "menus/TitleNotice.h"
#include "net/support/ForkedHost.h"
#include "net/support/TitleOnScreen.h"
#include "platform/engine/LabelTTF.h"
#include "scene/CurveGameScene.h"

namespace zeltrix::net {
namespace {

using testing::ForkedHost;
using testing::HostPlay;
using testing::TitleOnScreen;

// A guest as a player has it, in this process: the title, the lobby over it, the match the
// host starts, all on the headless director; its host in a forked process.
class GuestEndsTest : public ::testing::Test {
protected:
    void TearDown() override {
        session_.reset();
        // The notice is held outside the fixture, so an empty one is posted to keep this test's
        // message off the next test's title.
        TitleNotice::post({});
        screen_.reset();
        host_.reset();
    }

    // The host forked first: the guest's link must not be in the child too.
    void joinForkedHost(HostPlay play) {
        host_ = std::make_unique<ForkedHost>(play);
        const std::optional<std::uint16_t> port = host_->port();
        ASSERT_TRUE(port.has_value());
        screen_ = std::make_unique<TitleOnScreen>();
        ASSERT_NE(screen_->title(), nullptr);
        OnlineJoinSettings settings;
        settings.host = "127.0.0.1";
        settings.port = *port;
        settings.name = "Ann";
        std::string error;
        session_ = OnlineSession::join(settings, error);
        ASSERT_TRUE(session_) << error;
        OnlineLobbyScene* lobby = OnlineLobbyScene::create(session_, MatchSetup{});
        ASSERT_NE(lobby, nullptr);
        // The lobby is pushed, not swapped in, so the title stays beneath it as the scene to
        // return to.
        screen_->director().pushScene(lobby);
    }

    bool onTheTitle() const { return screen_->director().getRunningScene() == screen_->title(); }
    std::string titleNotice() const {
        // The cast gives null both for a missing child and for one that is not a label, and either
        // reads as "(none)" in a failed comparison.
        auto* line = dynamic_cast<engine::LabelTTF*>(screen_->title()->getChildByTag(TitleNotice::kTag));
        return line != nullptr ? line->getString() : "(none)";
    }

    std::unique_ptr<ForkedHost> host_;
    std::unique_ptr<TitleOnScreen> screen_;
    // Held here as well as being given to the lobby, so the reason and figures can still be read
    // once the guest is back on the title.
    std::shared_ptr<OnlineSession> session_;
};

TEST_F(GuestEndsTest, AGuestWhoseRoundEndDiffersFromTheHostsIsToldSoAndLandsOnTheTitleSayingWhy) {
    joinForkedHost(HostPlay::OffStep);
    ASSERT_TRUE(screen_->stepUntil([this] { return screen_->running<CurveGameScene>() != nullptr; }));
    ASSERT_TRUE(screen_->stepUntil([this] { return onTheTitle(); }));
    screen_->step();
    EXPECT_EQ(session_->endedBecause(), std::optional<std::string>("out of step with the host"));
    EXPECT_EQ(session_->figures().outOfStep, 1);
    // Told at its first round end, or before it when the host's round ended first.
    EXPECT_LE(session_->figures().roundHashes.size(), 1u);
    EXPECT_EQ(titleNotice(), "out of step with the host");
}

TEST_F(GuestEndsTest, AGuestWhoseHostIsKilledWaitsForItAndLandsOnTheTitleOnceTheLinkGivesUp) {
    joinForkedHost(HostPlay::OneMatch);
    ASSERT_TRUE(screen_->stepUntil([this] { return screen_->running<CurveGameScene>() != nullptr; }));
    CurveGameScene* match = screen_->running<CurveGameScene>();
    // Waits until the round is well under way, so that the kill hits a running match and not its
    // start.
    ASSERT_TRUE(screen_->stepUntil([match] { return match->getStepper()->stepsInRound() > 30; }));
    host_->kill();
    bool waited = false;
    ASSERT_TRUE(screen_->stepUntil([&] {
        // The match scene is looked up afresh on each check, because it can be gone by the time
        // the title returns and the earlier pointer would then dangle.
        if (WaitingOverlay* overlay =
                screen_->running<CurveGameScene>()
                    ? screen_->running<CurveGameScene>()->getOnlinePlay()->getWaitingOverlay()
                    : nullptr;
            overlay != nullptr && overlay->isShowing()) {
            // Remembers a single sighting, as the overlay is no longer there to ask when the wait
            // ends.
            waited = waited || overlay->getText() == std::string("waiting for ") + ForkedHost::kName;
        }
        return onTheTitle();
    }));
    screen_->step();
    EXPECT_TRUE(waited);
    // Tells the two endings apart: a lost link must not be counted as a round that differed.
    EXPECT_EQ(session_->figures().outOfStep, 0);
    EXPECT_EQ(titleNotice(), "connection lost");
}

TEST_F(GuestEndsTest, AGuestsOwnWinsShowsItsLobbyAtOnceWhereTheHostsNextMatchFindsIt) {
    joinForkedHost(HostPlay::TwoMatches);
    ASSERT_TRUE(screen_->stepUntil([this] { return screen_->running<CurveGameScene>() != nullptr; }));
    CurveGameScene* first = screen_->running<CurveGameScene>();
    // Both conditions are needed before the key is sent: the game may be finished while the button
    // does not yet take input.
    ASSERT_TRUE(screen_->stepUntil([first] {
        return first->getGameLogic()->getState() == GAME_STATE_FINISHED &&
               first->isStartNewRoundButtonTouchable();
    }));
    screen_->backend().injectKeyReleased(engine::KeyCode::Enter);
    ASSERT_TRUE(screen_->stepUntil([this] { return screen_->running<OnlineLobbyScene>() != nullptr; }));
    OnlineLobbyScene* lobby = screen_->running<OnlineLobbyScene>();
    // Two scenes mean the lobby took the match's place; had it been put on top of the match, there
    // would be three.
    EXPECT_EQ(screen_->director().sceneStackSize(), 2u) << "over the title";
    EXPECT_EQ(lobby->getStatusLine()->getString(), "waiting for the host to start");
    // The host is still on its winner: the lobby does not go back into that match.
    for (int frame = 0; frame < 60; ++frame) {
        screen_->step();
    }
    // Comparing the pointer shows that it is still the same lobby, not a new one reached through
    // another visit to the match.
    EXPECT_EQ(screen_->running<OnlineLobbyScene>(), lobby);
    host_->goOn();
    ASSERT_TRUE(screen_->stepUntil([this] { return screen_->running<CurveGameScene>() != nullptr; }));
    // The second match has number 1, which shows that the guest entered the host's next match and
    // not the one it had left.
    EXPECT_EQ(session_->netGuest()->matchNumber(), 1u);
    EXPECT_FALSE(session_->endedBecause().has_value());
}

}  // namespace
}  // namespace zeltrix::net
