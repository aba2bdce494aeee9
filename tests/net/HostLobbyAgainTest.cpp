#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "menus/OnlineLobbyScene.h"
#include "menus/OnlineSession.h"
#include "net/support/ForkedGuest.h"
#include "net/support/TitleOnScreen.h"
#include "platform/engine/LabelTTF.h"
#include "scene/CurveGameScene.h"

namespace zeltrix::net {
namespace {

using testing::ForkedGuest;
using testing::GuestReport;
using testing::TitleOnScreen;

// The host as a player has it, in this process: the title, its lobby over it and the
// matches it starts there, on the headless director, its player's keys pressed by the test.
// One guest in a forked process stays for two matches.
class HostLobbyAgainTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen_ = std::make_unique<TitleOnScreen>();
        ASSERT_NE(screen_->title(), nullptr);
        OnlineHostSettings settings;
        settings.bindAddress = "127.0.0.1";
        settings.name = "Hana";
        std::string error;
        session_ = OnlineSession::host(settings, error);
        ASSERT_TRUE(session_) << error;
        // Forked while only this fixture holds the session: the child never ends it.
        guest_ = std::make_unique<ForkedGuest>(session_->port(), "ann", 5u, 2);
        ASSERT_TRUE(guest_->started());
        screen_->director().pushScene(OnlineLobbyScene::create(session_, MatchSetup{{}, 2, 5, 5, {}}));
        screen_->step();
    }
    void TearDown() override {
        session_.reset();
        screen_.reset();
    }

    void pressEnter() const { screen_->backend().injectKeyReleased(engine::KeyCode::Enter); }
    static std::string text(const engine::LabelTTF* label) { return label ? label->getString() : "(none)"; }

    // The match that Enter in the lobby began, its rounds started by Enter, to the winner;
    // then, once the guest holds every step, Enter on WINS.
    void playTheMatchFromTheLobby() {
        OnlineLobbyScene* lobby = screen_->running<OnlineLobbyScene>();
        ASSERT_NE(lobby, nullptr);
        pressEnter();
        ASSERT_TRUE(screen_->stepUntil([this] { return screen_->running<CurveGameScene>() != nullptr; }));
        CurveGameScene* match = screen_->running<CurveGameScene>();
        const auto over = [match] { return match->getGameLogic()->getState() == GAME_STATE_FINISHED; };
        ASSERT_TRUE(screen_->stepUntil([&] {
            if (!over() && match->isStartNewRoundButtonTouchable()) {
                pressEnter();
            }
            return over() && match->isStartNewRoundButtonTouchable() && session_->netHost()->guestsCaughtUp();
        }));
        pressEnter();
        ASSERT_TRUE(screen_->stepUntil([this] { return screen_->running<OnlineLobbyScene>() != nullptr; }));
    }

    std::unique_ptr<TitleOnScreen> screen_;
    std::shared_ptr<OnlineSession> session_;
    std::unique_ptr<ForkedGuest> guest_;
};

TEST_F(HostLobbyAgainTest, WinsBringsTheHostBackToItsLobbyWithItsGuestAndStartBeginsTheNextMatch) {
    ASSERT_TRUE(screen_->stepUntil(
        [this] { return text(screen_->running<OnlineLobbyScene>()->getSeatLine(1)) == "2  ann"; }));
    for (int played = 0; played < 2; ++played) {
        SCOPED_TRACE(played);
        playTheMatchFromTheLobby();
        ASSERT_FALSE(HasFatalFailure());
        OnlineLobbyScene* lobby = screen_->running<OnlineLobbyScene>();
        EXPECT_EQ(screen_->director().sceneStackSize(), 2u) << "over the title";
        EXPECT_EQ(text(lobby->getSeatLine(0)), "1  you");
        ASSERT_NE(lobby->getStartButton(), nullptr);
        if (played == 0) {
            // The guest stays for the next match; after the second it leaves.
            EXPECT_EQ(text(lobby->getSeatLine(1)), "2  ann");
            EXPECT_TRUE(lobby->getStartButton()->isEnabled());
        }
        EXPECT_FALSE(session_->netHost()->matchRunning());
        EXPECT_EQ(session_->netHost()->matchNumber(), static_cast<std::uint32_t>(played));
    }
    const GuestReport report = guest_->finish(std::chrono::seconds(60));
    EXPECT_EQ(report.exitStatus, 0) << report.goneReason;
    std::vector<std::uint64_t> guestHashes;
    for (const auto& match : report.ends) {
        for (const auto& end : match) {
            guestHashes.push_back(end.hash);
        }
    }
    EXPECT_EQ(report.ends.size(), 2u);
    EXPECT_EQ(guestHashes, session_->figures().roundHashes);
    EXPECT_EQ(session_->figures().outOfStep, 0);
}

}  // namespace
}  // namespace zeltrix::net
