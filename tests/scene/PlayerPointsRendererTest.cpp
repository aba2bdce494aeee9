/*
 * Checks how a score display follows its player: it rests dim, and when a point is announced it
 * shows the new score and flashes, unless a highlight takes over. The model is changed first and a
 * notification posted afterwards, which is what makes the display refresh. Time then advances in
 * frames to sample the fade.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "model/GameEvents.h"
#include "platform/engine/NotificationCenter.h"
#include "scene/PlayerPointsRenderer.h"

namespace zeltrix {
namespace {

class PlayerPointsRendererTest : public testing::SceneTest {
protected:
    // The scene owns the display; the returned pointer is valid while it stays attached. The
    // colour is that of PLAYER_TWO whichever player is passed.
    PlayerPointsRenderer* display(const boost::shared_ptr<PlayerModel>& player) {
        PlayerPointsRenderer* d =
            PlayerPointsRenderer::createWithPlayer(player, Constants::colorForPlayer(PLAYER_TWO));
        scene_->addChild(d);
        return d;
    }
    // Posts one notification after all points are added, so a gain of 9 appears as a single change
    // to "09". The notification names no player, so a display has to find out itself whether its
    // own score changed.
    static void gainPoints(PlayerModel& player, int points) {
        for (int i = 0; i < points; ++i) {
            player.addPointIfPlaying();
        }
        engine::NotificationCenter::getInstance()->postNotification(EVENT_PLAYER_GAINED_POINT);
    }
};

TEST_F(PlayerPointsRendererTest, NewDisplayShowsTwoDimZerosCentredInItsOwnSize) {
    auto player = playingPlayer(PLAYER_TWO);
    PlayerPointsRenderer* d = display(player);
    engine::LabelBMFont* label = d->getPointsLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "00");
    EXPECT_EQ(label->getOpacity(), 50);
    EXPECT_EQ(label->getColor(), engine::Color3B(255, 0, 255));
    EXPECT_GT(label->getContentSize().width, 0.0f);
    EXPECT_EQ(d->getContentSize(), label->getContentSize());
    EXPECT_EQ(label->getPosition(),
              engine::Vec2(label->getContentSize().width / 2, label->getContentSize().height / 2));
    // A second of idle time shows that a new display does not start with a flash.
    seconds(1.0f);
    EXPECT_EQ(label->getOpacity(), 50);
}

TEST_F(PlayerPointsRendererTest, PointsShowWithLeadingZeroThenAllDigitsAndFlash) {
    auto player = playingPlayer(PLAYER_ONE);
    PlayerPointsRenderer* d = display(player);
    engine::LabelBMFont* label = d->getPointsLabel();
    // Gains add up: 9, then 9 + 1 = 10, then 10 + 113 = 123.
    const std::vector<std::pair<int, std::string>> steps = {{9, "09"}, {1, "10"}, {113, "123"}};
    for (const auto& [gained, shown] : steps) {
        gainPoints(*player, gained);
        EXPECT_EQ(label->getString(), shown);
        EXPECT_EQ(label->getOpacity(), 200);
        // The flash jumps to 200 with the notification, before any frame. After 21 frames it is
        // still fading, and after 24 more, 0.75 s in all, it is back at 50.
        seconds(0.35f);
        EXPECT_GT(label->getOpacity(), 50);
        EXPECT_LT(label->getOpacity(), 200);
        seconds(0.4f);
        EXPECT_EQ(label->getOpacity(), 50);
    }
}

TEST_F(PlayerPointsRendererTest, AnotherPlayersPointLeavesTheDisplayAlone) {
    auto mine = playingPlayer(PLAYER_ONE);
    auto other = playingPlayer(PLAYER_TWO);
    PlayerPointsRenderer* d = display(mine);
    gainPoints(*other, 1);
    EXPECT_EQ(d->getPointsLabel()->getString(), "00");
    EXPECT_EQ(d->getPointsLabel()->getOpacity(), 50);
    EXPECT_EQ(d->getPointsLabel()->getNumberOfRunningActions(), 0u);
}

TEST_F(PlayerPointsRendererTest, HighlightDuringAFlashCancelsItAndHoldsItsTarget) {
    auto player = playingPlayer(PLAYER_ONE);
    PlayerPointsRenderer* d = display(player);
    gainPoints(*player, 1);
    seconds(0.1f);
    d->setHighlight(true);
    seconds(0.3f);
    EXPECT_EQ(d->getPointsLabel()->getOpacity(), 255);
    // Waits longer than the 0.75 s a flash takes, so a surviving fade would have shown itself.
    seconds(1.0f);
    EXPECT_EQ(d->getPointsLabel()->getOpacity(), 255) << "the cancelled flash must not pull it back to 50";
    d->setHighlight(false);
    seconds(0.3f);
    EXPECT_EQ(d->getPointsLabel()->getOpacity(), 50);
}

TEST_F(PlayerPointsRendererTest, DestroyedDisplayStopsListening) {
    auto player = playingPlayer(PLAYER_ONE);
    PlayerPointsRenderer* d = display(player);
    d->removeFromParent();
    step();  // drains the pool: the display is gone
    // The test's own pointer is the last one left, so the display has released its player. From
    // here d dangles and must not be used.
    EXPECT_EQ(player.use_count(), 1);
    // Has no expectation: a display still registered would be called after its destruction.
    gainPoints(*player, 1);
}

}  // namespace
}  // namespace zeltrix
