/*
 * Plays whole matches between CPU seats and checks the scene at each stage of a round. The fixture
 * seeds the random numbers, opens a match on top of the root scene and keeps a reference to it,
 * and the tests then drive it by taps, keys and stepped time. Helpers read the start markers, the
 * curve heads and the recorded music calls. Timing matters throughout: a round runs only once the
 * countdown after the tap is over, so the tests wait about four seconds before they expect play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "ai/AIPlayer.h"
#include "ai/InlinePlanning.h"
#include "model/Constants.h"
#include "model/Curve.h"
#include "model/PlayerModel.h"
#include "model/RandomSeed.h"
#include "model/Section.h"
#include "platform/engine/RefPtr.h"
#include "scene/BackToMainMenuScene.h"
#include "scene/CurveGameScene.h"
#include "scene/ResumeCountdown.h"

namespace zeltrix {
namespace {

constexpr CurveGamePlayerType E = PLAYER_TYPE_EASY_CPU;
constexpr CurveGamePlayerType C = PLAYER_TYPE_HARD_CPU;
constexpr CurveGamePlayerType N = PLAYER_TYPE_NONE;
constexpr float kRoundLimit = 300.0f;  // seconds of play after which a round counts as stuck

using testing::kAllKinds;

// Matches of CPU players through the real scene, with inline planning and a fixed seed, so
// every run plays the same.
class CurveGameSceneMatchTest : public testing::SceneTest {
protected:
    // As a fixture member it exists before SetUp runs and outlives TearDown, so it spans the whole
    // life of the match.
    testing::InlinePlanning planning_;

    void SetUp() override {
        SceneTest::SetUp();
        // Seeded before a test can call open, so the match is created from the same random state
        // each time.
        RandomSeed::seedWith(2024);
    }

    void TearDown() override {
        // Lets go of the match before the base class tears down. Left to the member's destructor,
        // the reference would last until after that.
        match_ = nullptr;
        SceneTest::TearDown();
    }

    // Needs four entries in types, one per seat, since they are indexed without a check. A failed
    // assertion here returns from this helper only, not from the test that called it.
    void open(std::vector<CurveGamePlayerType> types, unsigned pointsForVictory, bool autostart = false) {
        match_ =
            CurveGameScene::create(types[0], types[1], types[2], types[3], pointsForVictory, 8, 5, kAllKinds);
        ASSERT_NE(match_.get(), nullptr);
        match_->setAutostart(autostart);
        director_->pushScene(match_, 0.3f);
        // Steps past the 0.3 given to pushScene, so the tests begin with the match settled as the
        // running scene.
        seconds(0.5f);
    }

    std::vector<engine::Node*> indicators() const {
        std::vector<engine::Node*> found;
        for (engine::Node* child : match_->getChildren()) {
            if (child->getTag() == CurveGameScene::kStartPositionIndicatorTag) {
                found.push_back(child);
            }
        }
        return found;
    }

    // Steps until the round running now ends; false if it does not within the limit.
    bool playToRoundEnd() {
        // At 60 frames a second the limit is 300 * 60 = 18000 frames. The state is read before
        // each step, so a round that is already over returns true without advancing time.
        for (int frame = 0; frame < static_cast<int>(kRoundLimit * 60); ++frame) {
            if (match_->getGameLogic()->getState() != GAME_STATE_PLAYING) {
                return true;
            }
            step();
        }
        return false;
    }

    std::vector<engine::Vec2> heads() const {
        std::vector<engine::Vec2> points;
        for (const auto& player : match_->getPlayers()) {
            // The front section's start is taken as the head. Points come in the order of
            // getPlayers, so two results can be compared index by index.
            points.push_back(player->playerCurve()->getSections().front()->start());
        }
        return points;
    }

    bool musicCall(const char* call) const {
        const auto calls = backend_->recordedAudio().callsNamed(call);
        // Looks at the latest call of that name only, and the empty check must come first because
        // back() needs an element.
        return !calls.empty() && calls.back().path.find("music-game-scene.m4a") != std::string::npos;
    }

    // Keeps the match readable after it has left the scene stack, which the tests rely on when
    // they ask for the winner or the final state.
    engine::RefPtr<CurveGameScene> match_;
};

TEST_F(CurveGameSceneMatchTest, CpuMatchPlaysRoundAfterRoundToTheWinnerAndLeavesToTheRoot) {
    open({E, C, N, C}, 8);
    const engine::Vec2 centre(240, 160);
    StartNewRoundButton* start = match_->getStartNewRoundButton();
    const std::size_t players = match_->getPlayers().size();
    int rounds = 0;

    // One pass plays one round. The loop goes on while the match waits for another start and ends
    // when a round leaves it in a different state, which must then be finished.
    while (match_->getGameLogic()->getState() == GAME_STATE_WAITING) {
        SCOPED_TRACE("round " + std::to_string(rounds + 1));
        // Stops a match that never finds a winner.
        ASSERT_LT(rounds, 30);
        ASSERT_TRUE(match_->isStartNewRoundButtonTouchable());
        EXPECT_EQ(start->getLabel()->getString(), "START");
        EXPECT_TRUE(indicators().empty());
        tap(centre);

        // The countdown runs on the button, the markers pulse at the start points.
        EXPECT_EQ(start->getLabel()->getString(), "3");
        EXPECT_FALSE(match_->isStartNewRoundButtonTouchable());
        EXPECT_FALSE(match_->getBackButton()->isEnabled());
        ASSERT_EQ(indicators().size(), players);
        for (engine::Node* marker : indicators()) {
            EXPECT_GT(marker->getNumberOfRunningActions(), 0u);
        }
        // The two waits bracket the start of play: at 3.5 seconds the button says GO and the match
        // still waits, and by 4.1 seconds the round must be running.
        seconds(3.5f);
        EXPECT_EQ(start->getLabel()->getString(), "GO");
        EXPECT_EQ(match_->getGameLogic()->getState(), GAME_STATE_WAITING);
        seconds(0.6f);
        ASSERT_EQ(match_->getGameLogic()->getState(), GAME_STATE_PLAYING);
        EXPECT_TRUE(musicCall("playMusic"));
        EXPECT_TRUE(backend_->recordedAudio().callsNamed("playMusic").back().loop);

        // Markers fade out at the round's start but stay until it ends.
        seconds(0.35f);
        ASSERT_EQ(indicators().size(), players);
        for (engine::Node* marker : indicators()) {
            EXPECT_EQ(marker->getOpacity(), 0);
        }
        EXPECT_EQ(start->getOpacity(), 0);

        ASSERT_TRUE(playToRoundEnd());
        ++rounds;
        seconds(0.4f);
        // Holds between rounds only. After the deciding round the back button stays disabled, as
        // checked below the loop.
        if (match_->getGameLogic()->getState() == GAME_STATE_WAITING) {
            EXPECT_TRUE(indicators().empty());
            EXPECT_TRUE(musicCall("stopMusic"));
            EXPECT_TRUE(match_->getBackButton()->isEnabled());
            EXPECT_EQ(match_->getBackButton()->getOpacity(), 255);
        }
    }

    ASSERT_EQ(match_->getGameLogic()->getState(), GAME_STATE_FINISHED);
    // With two rounds or more, the checks between rounds have run at least once.
    EXPECT_GE(rounds, 2);
    const auto winner = match_->getGameLogic()->getWinner();
    ASSERT_TRUE(winner);
    EXPECT_GE(winner->getPoints(), 8u);
    EXPECT_EQ(start->getLabel()->getString(), "WINS");
    EXPECT_EQ(start->getColor(), Constants::colorForPlayer(winner->getPlayerNumber()));
    EXPECT_EQ(start->getButton()->getColor(), Constants::colorForPlayer(winner->getPlayerNumber()));
    EXPECT_NEAR(start->getScale(), 1.0f, 1e-4f);
    EXPECT_TRUE(match_->isStartNewRoundButtonTouchable());
    EXPECT_FALSE(match_->getBackButton()->isEnabled());

    // Counted before the tap, so the sounds of the rounds played so far do not hide whether
    // leaving adds exactly one click.
    const std::size_t effects = playedEffects().size();
    tap(centre);
    seconds(0.5f);
    EXPECT_EQ(director_->getRunningScene(), scene_);
    EXPECT_EQ(director_->sceneStackSize(), 1u);
    ASSERT_EQ(playedEffects().size(), effects + 1);
    EXPECT_EQ(playedEffects().back(), "round_pop_click1.wav");
}

TEST_F(CurveGameSceneMatchTest, LeaveDialogPausesTheRoundAndNoResumesItWhereItStopped) {
    open({E, E, C, N}, 10);
    tap(engine::Vec2(240, 160));
    seconds(4.5f);
    ASSERT_EQ(match_->getGameLogic()->getState(), GAME_STATE_PLAYING);

    backend_->injectKeyReleased(engine::KeyCode::Escape);
    step();
    seconds(0.5f);
    auto* dialog = dynamic_cast<BackToMainMenuScene*>(director_->getRunningScene());
    ASSERT_NE(dialog, nullptr);
    // Read once the dialog is the running scene. The three seconds that follow would carry the
    // heads far if the round were still stepping.
    const std::vector<engine::Vec2> stopped = heads();
    const unsigned markers = static_cast<unsigned>(indicators().size());
    seconds(3.0f);
    EXPECT_EQ(heads(), stopped);
    EXPECT_EQ(match_->getGameLogic()->getState(), GAME_STATE_PLAYING);

    tap(dialog->getNoButton()->getPosition());
    EXPECT_EQ(director_->getRunningScene(), match_.get());
    // At most a frame's travel from where it stopped, then on the move again.
    const float frameTravel = Constants::playerSpeed(8) * 1.5f / 60.0f;
    const std::vector<engine::Vec2> resumed = heads();
    for (std::size_t i = 0; i < stopped.size(); ++i) {
        // A seat that is already out of the round is left out of the distance check.
        if (!match_->getPlayers()[i]->isPlaying()) {
            continue;
        }
        EXPECT_LE(resumed[i].distance(stopped[i]), frameTravel) << i;
    }
    // The round waits for the resume countdown, then goes on.
    ASSERT_NE(match_->getResumeCountdown(), nullptr);
    // Ends 0.1 seconds short of the whole countdown, so the last number is still showing and no
    // head may have moved since the answer.
    seconds(ResumeCountdown::kFirst * ResumeCountdown::kStepSeconds - 0.1f);
    EXPECT_EQ(heads(), resumed);
    ASSERT_NE(match_->getResumeCountdown(), nullptr);
    EXPECT_EQ(match_->getResumeCountdown()->getLabel()->getString(), "1");
    // Covers the remaining 0.1 seconds and leaves about half a second of play in which the heads
    // can move.
    seconds(0.6f);
    EXPECT_EQ(match_->getResumeCountdown(), nullptr);
    bool moved = false;
    for (std::size_t i = 0; i < stopped.size(); ++i) {
        // One moving head is enough, because some seats may have crashed before the pause.
        moved = moved || heads()[i].distance(resumed[i]) > 5.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(indicators().size(), markers);
}

TEST_F(CurveGameSceneMatchTest, AutostartPlaysACpuMatchByItselfAndLeavesAfterTheWinner) {
    open({E, N, C, N}, 2, true);
    bool sawWinner = false;
    // Each round is started once: pressed again while its countdown runs, the round would be
    // set up anew and leave a second set of start markers.
    std::size_t mostMarkers = 0;
    // Allows for 30 rounds of the longest length, 30 * 300 * 60 = 540000 frames. The loop normally
    // ends sooner, when the root scene runs again.
    for (int frame = 0; frame < static_cast<int>(30 * kRoundLimit * 60); ++frame) {
        if (director_->getRunningScene() == scene_) {
            break;
        }
        // Has to be caught while stepping, since the match leaves by itself and the label is not
        // checked afterwards.
        if (match_->getStartNewRoundButton()->getLabel()->getString() == "WINS") {
            sawWinner = true;
        }
        mostMarkers = std::max(mostMarkers, indicators().size());
        step();
    }
    EXPECT_EQ(director_->getRunningScene(), scene_);
    EXPECT_TRUE(sawWinner);
    // Two seats are taken, so one set of markers is two. A second set would push the maximum above
    // that.
    EXPECT_EQ(mostMarkers, 2u);
    EXPECT_EQ(match_->getGameLogic()->getState(), GAME_STATE_FINISHED);
    EXPECT_GE(match_->getGameLogic()->getWinner()->getPoints(), 2u);
}

// The button takes touches once it is nearly opaque, while its pop-in still runs: a tap
// then, and another on the next frames, start the round once.
TEST_F(CurveGameSceneMatchTest, TapsDuringTheCountdownDoNotSetTheRoundUpAgain) {
    open({E, N, C, N}, 5);
    const engine::Vec2 centre(240, 160);
    StartNewRoundButton* start = match_->getStartNewRoundButton();
    tap(centre);
    seconds(4.5f);
    ASSERT_TRUE(playToRoundEnd());
    ASSERT_EQ(match_->getGameLogic()->getState(), GAME_STATE_WAITING);
    // Waits up to two seconds for the button to accept touches. Stopping at the first such frame
    // is what places the taps inside the pop-in.
    for (int frame = 0; frame < 120 && !start->getButton()->isEnabled(); ++frame) {
        step();
    }
    ASSERT_TRUE(start->getButton()->isEnabled());
    ASSERT_LT(start->getOpacity(), 255) << "pressed while the pop-in runs";

    // Counts afresh on each call, so the same lambda gives the number before and after the taps.
    const auto countdownSounds = [&] {
        const auto played = playedEffects();
        return std::count(played.begin(), played.end(), std::string("countdown.wav"));
    };
    const auto soundsBefore = countdownSounds();
    tap(centre);
    for (int frame = 0; frame < 5; ++frame) {
        tap(centre);
    }
    EXPECT_EQ(indicators().size(), match_->getPlayers().size());
    EXPECT_EQ(start->getLabel()->getString(), "3");
    EXPECT_FALSE(match_->isStartNewRoundButtonTouchable());
    // Six taps in a row may add one countdown sound. Any further sound would mean that a later tap
    // had started the countdown again.
    EXPECT_EQ(countdownSounds(), soundsBefore + 1);
}

}  // namespace
}  // namespace zeltrix
