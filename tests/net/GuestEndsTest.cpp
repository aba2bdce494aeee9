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
using testing::TitleOnScreen;

// A guest as a player has it, in this process: the title, the lobby over it, the match the
// host starts, all on the headless director; its host in a forked process.
class GuestEndsTest : public ::testing::Test {
protected:
    void TearDown() override {
        session_.reset();
        TitleNotice::post({});
        screen_.reset();
        host_.reset();
    }

    // The host forked first: the guest's link must not be in the child too.
    void joinForkedHost(bool offStep) {
        host_ = std::make_unique<ForkedHost>(offStep);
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
        screen_->director().pushScene(lobby);
    }

    bool onTheTitle() const { return screen_->director().getRunningScene() == screen_->title(); }
    std::string titleNotice() const {
        auto* line = dynamic_cast<engine::LabelTTF*>(screen_->title()->getChildByTag(TitleNotice::kTag));
        return line != nullptr ? line->getString() : "(none)";
    }

    std::unique_ptr<ForkedHost> host_;
    std::unique_ptr<TitleOnScreen> screen_;
    std::shared_ptr<OnlineSession> session_;
};

TEST_F(GuestEndsTest, AGuestWhoseRoundEndDiffersFromTheHostsIsToldSoAndLandsOnTheTitleSayingWhy) {
    joinForkedHost(true);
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
    joinForkedHost(false);
    ASSERT_TRUE(screen_->stepUntil([this] { return screen_->running<CurveGameScene>() != nullptr; }));
    CurveGameScene* match = screen_->running<CurveGameScene>();
    ASSERT_TRUE(screen_->stepUntil([match] { return match->getStepper()->stepsInRound() > 30; }));
    host_->kill();
    bool waited = false;
    ASSERT_TRUE(screen_->stepUntil([&] {
        if (WaitingOverlay* overlay =
                screen_->running<CurveGameScene>()
                    ? screen_->running<CurveGameScene>()->getOnlinePlay()->getWaitingOverlay()
                    : nullptr;
            overlay != nullptr && overlay->isShowing()) {
            waited = waited || overlay->getText() == std::string("waiting for ") + ForkedHost::kName;
        }
        return onTheTitle();
    }));
    screen_->step();
    EXPECT_TRUE(waited);
    EXPECT_EQ(session_->figures().outOfStep, 0);
    EXPECT_EQ(titleNotice(), "connection lost");
}

}  // namespace
}  // namespace zeltrix::net
