#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

#include "ai/AIPlayer.h"
#include "model/Grid.h"
#include "model/PlayerModel.h"
#include "model/PresentationRandom.h"
#include "model/RandomSeed.h"
#include "platform/engine/RefPtr.h"
#include "powerups/PowerUpActivator.h"
#include "replay/MatchRecordFile.h"
#include "replay/ReplayVerifier.h"
#include "scene/CurveGameScene.h"
#include "scene/SceneTestSupport.h"

namespace zeltrix {
namespace {

constexpr CurveGamePlayerType E = PLAYER_TYPE_EASY_CPU;
constexpr CurveGamePlayerType C = PLAYER_TYPE_HARD_CPU;
constexpr int kFrameLimit = 60 * 60 * 30;  // half an hour of frames: a match that long is stuck

// Matches of CPU players in the real match scene, recorded as they are played, and their
// records replayed.
class SceneRecordingTest : public testing::SceneTest {
protected:
    void TearDown() override {
        match_ = nullptr;
        AIPlayer::setDefaultPlanningMode(previousMode_);
        SceneTest::TearDown();
    }

    // A match from a fixed start (generator, power-up strip, grid), autostarted and played
    // to its winner with frames of the given lengths, cycled; the presentation generator is
    // drawn from between frames when asked.
    void playMatch(std::array<CurveGamePlayerType, 4> seats, unsigned points, PlanningMode mode,
                   const std::vector<float>& frames, bool drawForTheEye = false) {
        AIPlayer::setDefaultPlanningMode(mode);
        RandomSeed::seedWith(2024);
        PowerUpActivator::setStripIndex(0);
        Grid::sharedGrid()->restoreInitialState();
        match_ =
            CurveGameScene::create(seats[0], seats[1], seats[2], seats[3], points, 5, 5, testing::kAllKinds);
        ASSERT_NE(match_.get(), nullptr);
        match_->setAutostart(true);
        director_->pushScene(match_);
        for (int frame = 0; frame < kFrameLimit && match_->getGameLogic()->getState() != GAME_STATE_FINISHED;
             ++frame) {
            director_->stepFrame(frames[static_cast<std::size_t>(frame) % frames.size()]);
            if (drawForTheEye) {
                PresentationRandom::nextInt(0, 1);
            }
        }
        ASSERT_EQ(match_->getGameLogic()->getState(), GAME_STATE_FINISHED);
    }

    std::array<unsigned, 4> pointsBySeat() const {
        std::array<unsigned, 4> points{};
        for (const auto& player : match_->getPlayers()) {
            points[player->getPlayerNumber()] = player->getPoints();
        }
        return points;
    }

    // Leaves the match; its searches end with its players.
    void leave() {
        director_->popScene();
        step();
        match_ = nullptr;
        step();
    }

    PlanningMode previousMode_ = AIPlayer::defaultPlanningMode();
    engine::RefPtr<CurveGameScene> match_;
};

TEST_F(SceneRecordingTest, FourCpuMatchOnWorkerThreadsIsKeptAndReplaysWithEveryRoundEndEqual) {
    playMatch({C, C, C, C}, 5, PlanningMode::Threaded, {1.0f / 60.0f});
    const std::string path = match_->getStoredRecordPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(assets_) / "replays");
    const MatchRecordFile::Loaded loaded = MatchRecordFile::load(path);
    ASSERT_TRUE(loaded.record) << loaded.error;
    EXPECT_EQ(*loaded.record, match_->getRecorder()->record());
    EXPECT_TRUE(loaded.record->finished);
    const std::array<unsigned, 4> points = pointsBySeat();
    const int winner = match_->getGameLogic()->getWinner()->getPlayerNumber();
    leave();

    const MatchRecord& record = *loaded.record;
    const ReplayVerifier::Result replayed = ReplayVerifier::verify(record);
    EXPECT_TRUE(replayed.verified()) << "first differing round "
                                     << replayed.firstDifferingRound.value_or(0) + 1;
    ASSERT_EQ(replayed.rounds.size(), record.rounds.size());
    for (std::size_t r = 0; r < record.rounds.size(); ++r) {
        EXPECT_TRUE(replayed.rounds[r].matches) << "round " << r + 1;
        EXPECT_EQ(replayed.rounds[r].replayedSteps, record.rounds[r].steps);
    }
    EXPECT_EQ(replayed.rounds.back().points, points);
    EXPECT_EQ(replayed.winnerSeat, winner);

    // The first player steered otherwise in the last round: that round, and no earlier
    // one, differs. (A turn of a single step can leave no trace: a bent section is drawn
    // again from its end at every step.)
    MatchRecord tampered = record;
    const std::size_t last = tampered.rounds.size() - 1;
    std::vector<SteeringRun>& runs = tampered.rounds[last].steering[0];
    const Direction other =
        runs.size() == 1 && runs[0].direction == DIRECTION_LEFT ? DIRECTION_RIGHT : DIRECTION_LEFT;
    runs = {SteeringRun{other, tampered.rounds[last].steps}};
    const ReplayVerifier::Result differing = ReplayVerifier::verify(tampered);
    ASSERT_TRUE(differing.firstDifferingRound.has_value());
    EXPECT_EQ(*differing.firstDifferingRound, last);
    ASSERT_EQ(differing.rounds.size(), last + 1);
    EXPECT_FALSE(differing.rounds.back().matches);
}

TEST_F(SceneRecordingTest, NeitherFrameTimingNorDrawsForTheEyeChangeTheMatch) {
    playMatch({E, C, E, C}, 3, PlanningMode::Inline, {1.0f / 60.0f});
    const MatchRecord even = match_->getRecorder()->record();
    leave();
    // 144 Hz, 30 Hz, jittery and stalled frames, and presentation draws after each.
    playMatch({E, C, E, C}, 3, PlanningMode::Inline,
              {1.0f / 144.0f, 1.0f / 30.0f, 0.021f, 1.0f / 90.0f, 0.05f}, true);
    const MatchRecord uneven = match_->getRecorder()->record();
    ASSERT_FALSE(even.rounds.empty());
    EXPECT_EQ(uneven.rounds, even.rounds);
    EXPECT_EQ(uneven.seed, even.seed);
}

TEST_F(SceneRecordingTest, AReplayScenePlaysTheRecordToItsWinnerAndAnswersItsKeys) {
    playMatch({E, C, E, C}, 3, PlanningMode::Inline, {1.0f / 60.0f});
    const MatchRecord record = match_->getRecorder()->record();
    const std::array<unsigned, 4> points = pointsBySeat();
    leave();

    match_ = CurveGameScene::createReplay(record);
    ASSERT_NE(match_.get(), nullptr);
    EXPECT_TRUE(match_->getControllers().empty());
    director_->pushScene(match_);
    MatchStepper& stepper = *match_->getStepper();
    for (int frame = 0; frame < kFrameLimit && match_->getGameLogic()->getState() != GAME_STATE_PLAYING;
         ++frame) {
        step();
    }
    step(10);

    // Space pauses and resumes; Right doubles the speed up to 8x; Left halves it.
    backend_->injectKeyReleased(engine::KeyCode::Space);
    step();
    const std::size_t pausedAt = stepper.stepsInRound();
    step(30);
    EXPECT_EQ(stepper.stepsInRound(), pausedAt);
    backend_->injectKeyReleased(engine::KeyCode::Space);
    for (int i = 0; i < 5; ++i) {
        backend_->injectKeyReleased(engine::KeyCode::Right);
        step();
    }
    EXPECT_DOUBLE_EQ(stepper.getSpeed(), 8.0);
    backend_->injectKeyReleased(engine::KeyCode::Left);
    step();
    EXPECT_DOUBLE_EQ(stepper.getSpeed(), 4.0);

    for (int frame = 0; frame < kFrameLimit && match_->getGameLogic()->getState() != GAME_STATE_FINISHED;
         ++frame) {
        step();
    }
    ASSERT_EQ(match_->getGameLogic()->getState(), GAME_STATE_FINISHED);
    EXPECT_EQ(pointsBySeat(), points);
    EXPECT_TRUE(match_->getStoredRecordPath().empty()) << "a replay is not recorded again";
    step(60);
    EXPECT_EQ(match_->getStartNewRoundButton()->getLabel()->getString(), "WINS");
    EXPECT_EQ(director_->getRunningScene(), match_.get()) << "the replay waits on its winner";
    backend_->injectKeyReleased(engine::KeyCode::Escape);
    step();
    EXPECT_TRUE(director_->isEnding());
}

TEST_F(SceneRecordingTest, ARecordThatCannotBeWrittenLeavesTheMatchAsItWas) {
    std::ofstream(assets_ + "/replays") << "a file where the folder should be";
    playMatch({E, E, PLAYER_TYPE_NONE, PLAYER_TYPE_NONE}, 2, PlanningMode::Inline, {1.0f / 60.0f});
    EXPECT_TRUE(match_->getStoredRecordPath().empty());
    step(5);
    EXPECT_EQ(match_->getStartNewRoundButton()->getLabel()->getString(), "WINS");
    // The autostarted match goes on as ever: its winner's button leaves to the root.
    for (int frame = 0; frame < 600 && director_->getRunningScene() != scene_; ++frame) {
        step();
    }
    EXPECT_EQ(director_->getRunningScene(), scene_);
}

}  // namespace
}  // namespace zeltrix
