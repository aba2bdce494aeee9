#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "ai/AIPlayer.h"
#include "ai/InlinePlanning.h"
#include "model/PlayerModel.h"
#include "model/RandomSeed.h"
#include "platform/engine/RefPtr.h"
#include "replay/MatchOrigin.h"
#include "scene/CurveGameScene.h"
#include "scene/OnlineMatchLink.h"
#include "scene/OnlinePlay.h"

namespace zeltrix {
namespace {

constexpr CurveGamePlayerType H = PLAYER_TYPE_HUMAN;
constexpr CurveGamePlayerType C = PLAYER_TYPE_HARD_CPU;
constexpr CurveGamePlayerType N = PLAYER_TYPE_NONE;

// The other machines of the match as one scripted link: `confirmed` is the steering the
// "other side" sends for the seats this machine does not steer itself; every step's
// steering as it moved is kept.
class ScriptedLink : public OnlineMatchLink, public SteeringSource, public StepObserver {
public:
    ScriptedLink(bool host, std::array<bool, 4> local) : host_(host), local_(local) {}

    bool hosts() const override { return host_; }
    bool isLocalSeat(int seat) const override { return local_.at(static_cast<std::size_t>(seat)); }
    SteeringSource* steering() override { return this; }
    StepObserver* observer(StepObserver* recorder) override {
        recorder_ = recorder;
        return this;
    }
    void roundStarting(std::size_t round) override { started.push_back(round); }
    RoundStart roundStart(std::size_t) const override { return hostRound; }
    void localSteering(int seat, Direction direction) override { sent.emplace_back(seat, direction); }
    int unconfirmedSteps() const override { return 12; }
    void predictionDrawn(int, Direction) override {}
    std::optional<std::uint32_t> scriptedSteering() const override { return std::nullopt; }
    std::optional<std::string> waitingFor() const override { return waiting; }
    std::vector<int> takeSeatsForCpu() override { return std::exchange(toCpu, {}); }
    std::optional<std::string> endedBecause() const override { return ended; }

    void steer(PlayerList& players, std::size_t, std::size_t) override {
        for (const auto& player : players) {
            const int seat = player->getPlayerNumber();
            // A guest steers nothing itself; a host steers its own seats.
            if (!host_ || !isLocalSeat(seat))
                player->applySteering(confirmed[static_cast<std::size_t>(seat)]);
        }
    }
    void beforeStep(const PlayerList& players, std::size_t round, std::size_t step) override {
        if (recorder_)
            recorder_->beforeStep(players, round, step);
    }
    void afterStep(const PlayerList& players, std::size_t round, std::size_t step) override {
        std::array<Direction, 4> moved{};
        for (const auto& player : players) moved[player->getPlayerNumber()] = player->getMoveDirection();
        steps.push_back(moved);
        if (recorder_)
            recorder_->afterStep(players, round, step);
    }
    void roundEnded(std::size_t round, std::size_t count, std::uint64_t hash, bool finished) override {
        if (recorder_)
            recorder_->roundEnded(round, count, hash, finished);
    }

    std::array<Direction, 4> confirmed{DIRECTION_STRAIGHT, DIRECTION_STRAIGHT, DIRECTION_STRAIGHT,
                                       DIRECTION_STRAIGHT};
    RoundStart hostRound = RoundStart::NotYet;
    std::optional<std::string> waiting;
    std::optional<std::string> ended;
    std::vector<int> toCpu;
    std::vector<std::size_t> started;
    std::vector<std::pair<int, Direction>> sent;
    std::vector<std::array<Direction, 4>> steps;

private:
    bool host_;
    std::array<bool, 4> local_;
    StepObserver* recorder_ = nullptr;
};

class OnlineMatchSceneTest : public testing::SceneTest {
protected:
    testing::InlinePlanning planning;

    void SetUp() override {
        SceneTest::SetUp();
        RandomSeed::seedWith(77);
    }
    void TearDown() override {
        match = nullptr;
        SceneTest::TearDown();
    }

    // The host's start as its link makes it: MatchOrigin::begin over the lobby's seats.
    static MatchRecord origin(std::array<CurveGamePlayerType, 4> seats) {
        return MatchOrigin::begin(seats, 5, 5, 5, {});
    }

    void open(const MatchRecord& start, std::array<bool, 4> local, bool host) {
        link = std::make_shared<ScriptedLink>(host, local);
        match = CurveGameScene::createOnline(start, link);
        ASSERT_NE(match.get(), nullptr);
        director->pushScene(match);
        step(2);
    }

    PlayerModel& seat(int number) const {
        for (const auto& player : match->getPlayers()) {
            if (player->getPlayerNumber() == number)
                return *player;
        }
        throw std::runtime_error("no such seat");
    }

    std::vector<int> controlledSeats() const {
        std::vector<int> seats;
        for (ControllerView* c : match->getControllers()) seats.push_back(c->getPlayer()->getPlayerNumber());
        return seats;
    }

    std::shared_ptr<ScriptedLink> link;
    engine::RefPtr<CurveGameScene> match;
};

TEST_F(OnlineMatchSceneTest, GuestFollowsTheHostsRoundsAndDrawsItsOwnTurnBeforeTheHostConfirmsIt) {
    open(origin({H, H, C, N}), {false, true, false, false}, false);
    EXPECT_EQ(controlledSeats(), std::vector<int>{1});
    for (const auto& player : match->getPlayers()) EXPECT_FALSE(player->isCPUPlayer()) << "steered by the host";

    // The guest's own start key does nothing: the host starts the rounds.
    backend->injectKeyReleased(engine::KeyCode::Enter);
    step(10);
    EXPECT_FALSE(match->getStartNewRoundButton()->isCountDownRunning());
    link->hostRound = OnlineMatchLink::RoundStart::CountingDown;
    step();
    EXPECT_TRUE(match->getStartNewRoundButton()->isCountDownRunning());
    seconds(4.2f);
    ASSERT_EQ(match->getGameLogic()->getState(), GAME_STATE_PLAYING);
    step(5);

    PredictedHead* head = match->getOnlinePlay()->getPredictedHead(1);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(match->getOnlinePlay()->getPredictedHead(0), nullptr);
    EXPECT_EQ(head->getStepsAhead(), 12);
    const engine::Vec2 straight = head->getTipHeading();

    backend->injectKeyPressed(ControllerView::steeringKey(PLAYER_TWO, true));
    step();
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_EQ(link->sent.back(), std::make_pair(1, DIRECTION_LEFT));
    // Drawn turned at once, while the confirmed curve still runs straight.
    const engine::Vec2 turned = head->getTipHeading();
    EXPECT_GT(straight.x * turned.y - straight.y * turned.x, 0.01f) << "a left turn is counter-clockwise";
    EXPECT_EQ(link->steps.back()[1], DIRECTION_STRAIGHT);

    link->confirmed[1] = DIRECTION_LEFT;
    step();
    EXPECT_EQ(link->steps.back()[1], DIRECTION_LEFT);
    backend->injectKeyReleased(ControllerView::steeringKey(PLAYER_TWO, true));
    step();
    EXPECT_EQ(link->sent.back(), std::make_pair(1, DIRECTION_STRAIGHT));
}

TEST_F(OnlineMatchSceneTest, WaitingLineShowsWhileTheLinkStallsAndGoesOnResume) {
    open(origin({H, H, N, N}), {true, false, false, false}, false);
    WaitingOverlay* overlay = match->getOnlinePlay()->getWaitingOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isShowing());

    link->waiting = "Ann";
    step();
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_EQ(overlay->getText(), "waiting for Ann");
    link->waiting.reset();
    step();
    EXPECT_FALSE(overlay->isShowing());
}

TEST_F(OnlineMatchSceneTest, MatchOverForThisMachineReturnsToTheRoot) {
    open(origin({H, H, N, N}), {false, true, false, false}, false);
    ASSERT_EQ(director->getRunningScene(), match.get());
    link->ended = "the host left";
    step(3);
    EXPECT_EQ(director->getRunningScene(), scene);
}

TEST_F(OnlineMatchSceneTest, HostMovesAGuestsSeatAsSteeredUntilTheGuestGoesThenItsCpuPlays) {
    open(origin({H, H, C, N}), {true, false, false, false}, true);
    EXPECT_EQ(controlledSeats(), std::vector<int>{0});
    auto* guestSeat = dynamic_cast<AIPlayer*>(&seat(1));
    ASSERT_NE(guestSeat, nullptr);
    EXPECT_TRUE(guestSeat->isSteeredFromOutside());
    auto* cpuSeat = dynamic_cast<AIPlayer*>(&seat(2));
    ASSERT_NE(cpuSeat, nullptr);
    EXPECT_FALSE(cpuSeat->isSteeredFromOutside());

    backend->injectKeyReleased(engine::KeyCode::Enter);
    step();
    EXPECT_EQ(link->started, std::vector<std::size_t>{0});
    seconds(4.2f);
    ASSERT_EQ(match->getGameLogic()->getState(), GAME_STATE_PLAYING);

    // The guest holds a right turn; its seat turns right in every step, its CPU silent.
    link->confirmed[1] = DIRECTION_RIGHT;
    link->steps.clear();
    step(30);
    ASSERT_FALSE(link->steps.empty());
    for (const auto& moved : link->steps) EXPECT_EQ(moved[1], DIRECTION_RIGHT);

    link->toCpu = {1};
    link->steps.clear();
    step(90);
    EXPECT_FALSE(guestSeat->isSteeredFromOutside());
    const bool cpuSteered = std::any_of(link->steps.begin(), link->steps.end(),
                                        [](const auto& moved) { return moved[1] != DIRECTION_RIGHT; });
    EXPECT_TRUE(cpuSteered) << "the CPU player plays the seat now";
}

}  // namespace
}  // namespace zeltrix
