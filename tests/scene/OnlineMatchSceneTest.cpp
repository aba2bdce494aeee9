/*
 * Runs an online match scene without a network, as host and as guest, against a scripted link that
 * stands for the other machines. A test opens a match with chosen seats, sets the link's public
 * fields to say what the other side does, advances frames, then checks the scene and what the link
 * recorded. The link hands itself to the match as steering source and step observer, so directions
 * set in it reach the players and the resulting moves come back into its step list. Opening comes
 * first, since it creates both link and scene.
 */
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
#include "scene/CurveRenderer.h"
#include "scene/OnlineMatchLink.h"
#include "scene/OnlinePlay.h"

namespace zeltrix {
namespace {

// The index in a seat list is the seat number: {H, H, C, N} puts people at seats 0 and 1, a CPU
// player at seat 2 and nobody at seat 3.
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
    // at() throws for a seat outside 0 to 3; a negative seat becomes a huge index and throws too.
    bool isLocalSeat(int seat) const override { return local_.at(static_cast<std::size_t>(seat)); }
    SteeringSource* steering() override { return this; }
    // Puts the link between the match and its recorder: steps are reported to the link, which
    // passes them on. The recorder may be null, so the callbacks below check it before forwarding.
    StepObserver* observer(StepObserver* recorder) override {
        recorder_ = recorder;
        return this;
    }
    void roundStarting(std::size_t round) override { started.push_back(round); }
    // Gives the same answer whatever round is asked about; a test moves a guest on by changing
    // hostRound.
    RoundStart roundStart(std::size_t) const override { return hostRound; }
    // Keeps the seat and the first direction and drops the second, in the order the scene reports
    // them.
    void localSteering(int seat, Direction command, Direction) override { sent.emplace_back(seat, command); }
    int unconfirmedSteps() const override { return 12; }
    void predictionDrawn(int, Direction) override {}
    std::optional<std::uint32_t> scriptedSteering() const override { return std::nullopt; }
    std::optional<std::string> waitingFor() const override { return waiting; }
    // Hands the list over and leaves it empty, so a replaced seat is reported a single time.
    std::vector<int> takeReplacedSeats() override { return std::exchange(replaced, {}); }
    // Stores the address of the match's own player list, not a copy, so that a later swap changes
    // the running match. handToCpu uses both stored values and must come after this call.
    void attachPlayers(PlayerList& list, CpuFactory factory) override {
        matchPlayers = &list;
        cpuFactory = std::move(factory);
    }
    // What the host's link does when a guest has gone: the seat's CPU player in its place.
    void handToCpu(int seat) {
        for (auto& player : *matchPlayers) {
            if (player->getPlayerNumber() == seat) {
                // Holding the old player keeps its address from being reused for the new one, so
                // pointer comparisons can tell the two apart. It has to be saved before the
                // assignment overwrites the list's pointer.
                gone.push_back(player);
                player = cpuFactory(static_cast<PlayerNumber>(seat));
            }
        }
        replaced.push_back(seat);
    }
    std::optional<std::string> endedBecause() const override { return ended; }
    bool backInLobby() const override { return hostWentBack; }
    // Accepts the request but changes no scene, so a test can tell asking for the lobby from going
    // there.
    bool returnToLobby() override {
        ++lobbyAsked;
        return true;
    }

    // On a guest the confirmed directions go to all players, its own seat included; on a host the
    // local seats are skipped. A host with seat 0 local thus gets seats 1 to 3 from confirmed.
    void steer(PlayerList& players, std::size_t, std::size_t) override {
        for (const auto& player : players) {
            const int seat = player->getPlayerNumber();
            // A guest steers nothing itself; a host steers its own seats.
            if (!host_ || !isLocalSeat(seat)) {
                player->applySteering(confirmed[static_cast<std::size_t>(seat)]);
            }
        }
    }
    void beforeStep(const PlayerList& players, std::size_t round, std::size_t step) override {
        if (recorder_) {
            recorder_->beforeStep(players, round, step);
        }
    }
    void afterStep(const PlayerList& players, std::size_t round, std::size_t step) override {
        // Seats without a player keep the value-initialised direction, so read an entry just for
        // seats that are in the match.
        std::array<Direction, 4> moved{};
        for (const auto& player : players) {
            moved[player->getPlayerNumber()] = player->getMoveDirection();
        }
        steps.push_back(moved);
        if (recorder_) {
            recorder_->afterStep(players, round, step);
        }
    }
    void roundEnded(std::size_t round, std::size_t count, std::uint64_t hash, bool finished) override {
        if (recorder_) {
            recorder_->roundEnded(round, count, hash, finished);
        }
    }

    // Indexed by seat and applied at each step until a test changes it, like a key held down.
    std::array<Direction, 4> confirmed{DIRECTION_STRAIGHT, DIRECTION_STRAIGHT, DIRECTION_STRAIGHT,
                                       DIRECTION_STRAIGHT};
    RoundStart hostRound = RoundStart::NotYet;
    std::optional<std::string> waiting;
    std::optional<std::string> ended;
    bool hostWentBack = false;
    int lobbyAsked = 0;
    std::vector<int> replaced;
    PlayerList* matchPlayers = nullptr;
    CpuFactory cpuFactory;
    PlayerList gone;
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
    testing::InlinePlanning planning_;

    void SetUp() override {
        SceneTest::SetUp();
        RandomSeed::seedWith(77);
    }
    void TearDown() override {
        // Drops this reference before the base class tears down; left to the fixture's destructor,
        // it would hold the scene until after TearDown.
        match_ = nullptr;
        SceneTest::TearDown();
    }

    // The host's start as its link makes it: MatchOrigin::begin over the lobby's seats.
    static MatchRecord origin(std::array<CurveGamePlayerType, 4> seats) {
        // The first 5 is the score that wins; the WINS test passes 1 there to end the match early.
        return MatchOrigin::begin(seats, 5, 5, 5, {});
    }

    // Replaces link_ and match_, so a second call within one test starts with fresh counters and
    // empty records. A failed ASSERT returns from this helper, not from the calling test.
    void open(const MatchRecord& start, std::array<bool, 4> local, bool host) {
        link_ = std::make_shared<ScriptedLink>(host, local);
        match_ = CurveGameScene::createOnline(start, link_);
        ASSERT_NE(match_.get(), nullptr);
        director_->pushScene(match_);
        step(2);
    }

    // Searches the list at each call, so after a replacement it yields the new player, while a
    // reference taken earlier still names the old one.
    PlayerModel& seat(int number) const {
        for (const auto& player : match_->getPlayers()) {
            if (player->getPlayerNumber() == number) {
                return *player;
            }
        }
        throw std::runtime_error("no such seat");
    }

    std::vector<int> controlledSeats() const {
        std::vector<int> seats;
        for (ControllerView* c : match_->getControllers()) {
            seats.push_back(c->getPlayer()->getPlayerNumber());
        }
        return seats;
    }

    std::shared_ptr<ScriptedLink> link_;
    engine::RefPtr<CurveGameScene> match_;
};

TEST_F(OnlineMatchSceneTest, GuestFollowsTheHostsRoundsAndDrawsItsOwnTurnBeforeTheHostConfirmsIt) {
    open(origin({H, H, C, N}), {false, true, false, false}, false);
    EXPECT_EQ(controlledSeats(), std::vector<int>{1});
    for (const auto& player : match_->getPlayers()) {
        EXPECT_FALSE(player->isCPUPlayer()) << "steered by the host";
    }

    // The guest's own start key does nothing: the host starts the rounds.
    backend_->injectKeyReleased(engine::KeyCode::Enter);
    step(10);
    EXPECT_FALSE(match_->getStartNewRoundButton()->isCountDownRunning());
    link_->hostRound = OnlineMatchLink::RoundStart::CountingDown;
    step();
    EXPECT_TRUE(match_->getStartNewRoundButton()->isCountDownRunning());
    // 4.2 s is 252 frames, a little more than the countdown of about 4 s, so play has just begun.
    seconds(4.2f);
    ASSERT_EQ(match_->getGameLogic()->getState(), GAME_STATE_PLAYING);
    step(5);

    // Prediction exists for the seat steered here, seat 1, and not for the host's seat 0. The 12
    // steps ahead are the link's unconfirmedSteps().
    PredictedHead* head = match_->getOnlinePlay()->getPredictedHead(1);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(match_->getOnlinePlay()->getPredictedHead(0), nullptr);
    EXPECT_EQ(head->getStepsAhead(), 12);
    const engine::Vec2 straight = head->getTipHeading();

    backend_->injectKeyPressed(ControllerView::steeringKey(PLAYER_TWO, true));
    step();
    // Nothing has cleared this list, so a size of 1 also shows that no steering was sent before
    // the key press.
    ASSERT_EQ(link_->sent.size(), 1u);
    EXPECT_EQ(link_->sent.back(), std::make_pair(1, DIRECTION_LEFT));
    // Drawn turned at once, while the confirmed curve still runs straight.
    const engine::Vec2 turned = head->getTipHeading();
    // The cross product is positive when the second heading lies counter-clockwise of the first:
    // (1, 0) and (0.99, 0.14) give 0.14.
    EXPECT_GT(straight.x * turned.y - straight.y * turned.x, 0.01f) << "a left turn is counter-clockwise";
    EXPECT_EQ(link_->steps.back()[1], DIRECTION_STRAIGHT);

    link_->confirmed[1] = DIRECTION_LEFT;
    step();
    EXPECT_EQ(link_->steps.back()[1], DIRECTION_LEFT);
    backend_->injectKeyReleased(ControllerView::steeringKey(PLAYER_TWO, true));
    step();
    EXPECT_EQ(link_->sent.back(), std::make_pair(1, DIRECTION_STRAIGHT));
}

TEST_F(OnlineMatchSceneTest, WaitingLineShowsWhileTheLinkStallsAndGoesOnResume) {
    open(origin({H, H, N, N}), {true, false, false, false}, false);
    WaitingOverlay* overlay = match_->getOnlinePlay()->getWaitingOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isShowing());

    // The scene reads the link again as frames pass: a value in waiting shows the line, an empty
    // optional hides it.
    link_->waiting = "Ann";
    step();
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_EQ(overlay->getText(), "waiting for Ann");
    link_->waiting.reset();
    step();
    EXPECT_FALSE(overlay->isShowing());
}

TEST_F(OnlineMatchSceneTest, MatchOverForThisMachineReturnsToTheRoot) {
    open(origin({H, H, N, N}), {false, true, false, false}, false);
    ASSERT_EQ(director_->getRunningScene(), match_.get());
    link_->ended = "the host left";
    step(3);
    EXPECT_EQ(director_->getRunningScene(), scene_);
}

TEST_F(OnlineMatchSceneTest, WinsAsksForTheLobbyOnceAndAGuestFollowsItsHostThere) {
    // One point wins: the first round ends the match.
    open(MatchOrigin::begin({C, C, N, N}, 1, 5, 5, {}), {false, false, false, false}, true);
    const auto finished = [this] { return match_->getGameLogic()->getState() == GAME_STATE_FINISHED; };
    // The loop ends when the match is finished and the button takes input again, since the presses
    // below need both. The cap of 20000 frames, about 333 s of play, turns a match that never ends
    // into a failed assertion instead of a hang.
    for (int frame = 0; frame < 20000 && !(finished() && match_->isStartNewRoundButtonTouchable()); ++frame) {
        if (!finished() && match_->isStartNewRoundButtonTouchable()) {
            backend_->injectKeyReleased(engine::KeyCode::Enter);
        }
        step();
    }
    ASSERT_EQ(match_->getGameLogic()->getState(), GAME_STATE_FINISHED);
    ASSERT_TRUE(match_->isStartNewRoundButtonTouchable());
    ASSERT_NE(match_->getWinnerBanner(), nullptr);
    EXPECT_EQ(match_->getWinnerBanner()->getNextStepLine()->getString(),
              "Enter, A or a touch on WINS: the lobby");
    for (int press = 0; press < 2; ++press) {
        backend_->injectKeyReleased(engine::KeyCode::Enter);
        step();
    }
    EXPECT_EQ(link_->lobbyAsked, 1) << "not a rematch, and asked once";
    EXPECT_EQ(director_->getRunningScene(), match_.get()) << "the link changes the scene";

    // The new link counts from 0. A guest that has seen no return by its host must not ask by
    // itself; once hostWentBack is set it stays set for three frames, yet the request is made
    // once.
    open(origin({H, H, N, N}), {false, true, false, false}, false);
    step(3);
    EXPECT_EQ(link_->lobbyAsked, 0);
    link_->hostWentBack = true;
    step(3);
    EXPECT_EQ(link_->lobbyAsked, 1);
}

TEST_F(OnlineMatchSceneTest, HostSteersAGuestsSeatByTheLinkAndDrawsTheCpuPlayerThatReplacesIt) {
    open(origin({H, H, C, N}), {true, false, false, false}, true);
    EXPECT_EQ(controlledSeats(), std::vector<int>{0});
    EXPECT_FALSE(seat(1).isCPUPlayer()) << "the guest steers it through the link";
    EXPECT_TRUE(seat(2).isCPUPlayer());
    // The link must hold the scene's own list, otherwise the swap below would not reach the match.
    ASSERT_EQ(link_->matchPlayers, &match_->getPlayers());

    link_->handToCpu(1);
    step();
    ASSERT_TRUE(seat(1).isCPUPlayer());
    std::vector<const CurveRendererDataSource*> drawn;
    for (engine::Node* child : match_->getChildren()) {
        if (auto* renderer = dynamic_cast<CurveRenderer*>(child)) {
            drawn.push_back(&renderer->getDataSource());
        }
    }
    // One renderer for each occupied seat. A fourth would mean that the old player's renderer was
    // left beside the new one.
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), &seat(1)), drawn.end()) << "the new player is drawn";
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), link_->gone.front().get()), drawn.end())
        << "the old is not";
    for (const auto& display : match_->getPointRenderers()) {
        EXPECT_NE(display->getPlayer(), link_->gone.front());
    }

    backend_->injectKeyReleased(engine::KeyCode::Enter);
    step();
    EXPECT_EQ(link_->started, std::vector<std::size_t>{0});
    seconds(4.2f);
    ASSERT_EQ(match_->getGameLogic()->getState(), GAME_STATE_PLAYING);
    // The link still sends a right turn for the seat; its CPU player steers it now.
    link_->confirmed[1] = DIRECTION_RIGHT;
    // The steps recorded so far include straight moves from before the right turn was set, which
    // would satisfy the check below by themselves.
    link_->steps.clear();
    step(90);
    ASSERT_FALSE(link_->steps.empty());
    // One differing step is enough: if the link's steering prevailed, seat 1 would show a right
    // turn throughout.
    const bool cpuSteered = std::any_of(link_->steps.begin(), link_->steps.end(),
                                        [](const auto& moved) { return moved[1] != DIRECTION_RIGHT; });
    EXPECT_TRUE(cpuSteered);
}

}  // namespace
}  // namespace zeltrix
