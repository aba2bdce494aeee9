#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "menus/OnlineLobbyScene.h"
#include "menus/OnlineSession.h"
#include "menus/TitleNotice.h"
#include "menus/TitleScene.h"
#include "net/support/ForkedHost.h"
#include "platform/VungleX.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/UserDefault.h"
#include "scene/CurveGameScene.h"
#include "support/HeadlessEngine.h"

namespace zeltrix::net {
namespace {

using testing::ForkedHost;

// A guest as a player has it, in this process: the title, the lobby over it, the match the
// host starts, all on the headless director; its host in a forked process.
class GuestEndsTest : public ::testing::Test {
protected:
    void TearDown() override {
        session_.reset();
        TitleNotice::post({});
        if (engine_) {
            VungleX::sharedVungleX()->setDelegate(nullptr);
        }
        engine_.reset();
        host_.reset();
    }

    // The host forked first: the guest's link must not be in the child too.
    void joinForkedHost(bool offStep) {
        host_ = std::make_unique<ForkedHost>(offStep);
        const std::optional<std::uint16_t> port = host_->port();
        ASSERT_TRUE(port.has_value());
        engine_ = std::make_unique<engine::test::HeadlessEngine>();
        engine::FileUtils::getInstance()->setSearchPaths({std::string(ZELTRIX_TEST_RESOURCES) + "/small"});
        engine::UserDefault::getInstance()->setDirectory(engine_->folder().path() + "/");
        title_ = TitleScene::create(false);
        ASSERT_NE(title_, nullptr);
        engine_->director()->runWithScene(title_);
        engine_->step();
        OnlineJoinSettings settings;
        settings.host = "127.0.0.1";
        settings.port = *port;
        settings.name = "Ann";
        std::string error;
        session_ = OnlineSession::join(settings, error);
        ASSERT_TRUE(session_) << error;
        OnlineLobbyScene* lobby = OnlineLobbyScene::create(session_, MatchSetup{});
        ASSERT_NE(lobby, nullptr);
        engine_->director()->pushScene(lobby);
    }

    CurveGameScene* runningMatch() const {
        return dynamic_cast<CurveGameScene*>(engine_->director()->getRunningScene());
    }

    // Frames until done() holds, with a little real time between them for the loopback;
    // false after a bound far above what the link takes.
    bool stepUntil(const std::function<bool()>& done, int frames = 20000) {
        for (int frame = 0; frame < frames && !done(); ++frame) {
            engine_->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    std::string titleNotice() const {
        auto* line = dynamic_cast<engine::LabelTTF*>(title_->getChildByTag(TitleNotice::kTag));
        return line != nullptr ? line->getString() : "(none)";
    }

    std::unique_ptr<ForkedHost> host_;
    std::unique_ptr<engine::test::HeadlessEngine> engine_;
    TitleScene* title_ = nullptr;
    std::shared_ptr<OnlineSession> session_;
};

TEST_F(GuestEndsTest, AGuestWhoseRoundEndDiffersFromTheHostsIsToldSoAndLandsOnTheTitleSayingWhy) {
    joinForkedHost(true);
    ASSERT_TRUE(stepUntil([this] { return runningMatch() != nullptr; }));
    ASSERT_TRUE(stepUntil([this] { return engine_->director()->getRunningScene() == title_; }));
    engine_->step();
    EXPECT_EQ(session_->endedBecause(), std::optional<std::string>("out of step with the host"));
    EXPECT_EQ(session_->figures().outOfStep, 1);
    ASSERT_EQ(session_->figures().roundHashes.size(), 1u) << "told at its first round end";
    EXPECT_EQ(titleNotice(), "out of step with the host");
}

TEST_F(GuestEndsTest, AGuestWhoseHostIsKilledWaitsForItAndLandsOnTheTitleOnceTheLinkGivesUp) {
    joinForkedHost(false);
    ASSERT_TRUE(stepUntil([this] { return runningMatch() != nullptr; }));
    CurveGameScene* match = runningMatch();
    ASSERT_TRUE(stepUntil([match] { return match->getStepper()->stepsInRound() > 30; }));
    host_->kill();
    bool waited = false;
    ASSERT_TRUE(stepUntil([&] {
        if (WaitingOverlay* overlay =
                runningMatch() ? runningMatch()->getOnlinePlay()->getWaitingOverlay() : nullptr;
            overlay != nullptr && overlay->isShowing()) {
            waited = waited || overlay->getText() == std::string("waiting for ") + ForkedHost::kName;
        }
        return engine_->director()->getRunningScene() == title_;
    }));
    engine_->step();
    EXPECT_TRUE(waited);
    EXPECT_EQ(session_->figures().outOfStep, 0);
    EXPECT_EQ(titleNotice(), "connection lost");
}

}  // namespace
}  // namespace zeltrix::net
