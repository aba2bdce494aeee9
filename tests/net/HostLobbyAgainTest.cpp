#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "menus/OnlineLobbyScene.h"
#include "menus/OnlineSession.h"
#include "menus/TitleScene.h"
#include "net/support/ForkedGuest.h"
#include "platform/VungleX.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/UserDefault.h"
#include "scene/CurveGameScene.h"
#include "support/HeadlessEngine.h"

namespace zeltrix::net {
namespace {

using testing::ForkedGuest;
using testing::GuestReport;

// The host as a player has it, in this process: the title, its lobby over it and the
// matches it starts there, on the headless director, its player's keys pressed by the test.
// One guest in a forked process stays for two matches.
class HostLobbyAgainTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<engine::test::HeadlessEngine>();
        engine::FileUtils::getInstance()->setSearchPaths({std::string(ZELTRIX_TEST_RESOURCES) + "/small"});
        engine::UserDefault::getInstance()->setDirectory(engine_->folder().path() + "/");
        title_ = TitleScene::create(false);
        ASSERT_NE(title_, nullptr);
        engine_->director()->runWithScene(title_);
        engine_->step();
        OnlineHostSettings settings;
        settings.bindAddress = "127.0.0.1";
        settings.name = "Hana";
        std::string error;
        session_ = OnlineSession::host(settings, error);
        ASSERT_TRUE(session_) << error;
        // Forked while only this fixture holds the session: the child never ends it.
        guest_ = std::make_unique<ForkedGuest>(session_->port(), "ann", 5u, 2);
        ASSERT_TRUE(guest_->started());
        engine_->director()->pushScene(OnlineLobbyScene::create(session_, MatchSetup{{}, 2, 5, 5, {}}));
        engine_->step();
    }
    void TearDown() override {
        session_.reset();
        if (engine_) {
            VungleX::sharedVungleX()->setDelegate(nullptr);
        }
        engine_.reset();
    }

    bool stepUntil(const std::function<bool()>& done, int frames = 30000) {
        for (int frame = 0; frame < frames && !done(); ++frame) {
            engine_->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void pressEnter() { engine_->backend()->injectKeyReleased(engine::KeyCode::Enter); }
    template <typename SceneType>
    SceneType* running() const {
        return dynamic_cast<SceneType*>(engine_->director()->getRunningScene());
    }
    static std::string text(const engine::LabelTTF* label) { return label ? label->getString() : "(none)"; }

    // The match that Enter in the lobby began, its rounds started by Enter, to the winner;
    // then, once the guest holds every step, Enter on WINS.
    void playTheMatchFromTheLobby() {
        OnlineLobbyScene* lobby = running<OnlineLobbyScene>();
        ASSERT_NE(lobby, nullptr);
        pressEnter();
        ASSERT_TRUE(stepUntil([this] { return running<CurveGameScene>() != nullptr; }));
        CurveGameScene* match = running<CurveGameScene>();
        const auto over = [match] { return match->getGameLogic()->getState() == GAME_STATE_FINISHED; };
        ASSERT_TRUE(stepUntil([&] {
            if (!over() && match->isStartNewRoundButtonTouchable()) {
                pressEnter();
            }
            return over() && match->isStartNewRoundButtonTouchable() && session_->netHost()->guestsCaughtUp();
        }));
        pressEnter();
        ASSERT_TRUE(stepUntil([this] { return running<OnlineLobbyScene>() != nullptr; }));
    }

    std::unique_ptr<engine::test::HeadlessEngine> engine_;
    TitleScene* title_ = nullptr;
    std::shared_ptr<OnlineSession> session_;
    std::unique_ptr<ForkedGuest> guest_;
};

TEST_F(HostLobbyAgainTest, WinsBringsTheHostBackToItsLobbyWithItsGuestAndStartBeginsTheNextMatch) {
    ASSERT_TRUE(stepUntil([this] { return text(running<OnlineLobbyScene>()->getSeatLine(1)) == "2  ann"; }));
    for (int played = 0; played < 2; ++played) {
        SCOPED_TRACE(played);
        playTheMatchFromTheLobby();
        ASSERT_FALSE(HasFatalFailure());
        OnlineLobbyScene* lobby = running<OnlineLobbyScene>();
        EXPECT_EQ(engine_->director()->sceneStackSize(), 2u) << "over the title";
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
