/*
 * Checks how the stepper behaves when steering for a round arrives late. A fake source states up
 * to which step its steering is known, and the tests raise that limit between engine frames.
 * Frames that cannot step are banked and made up for once the steering is there, up to a fixed
 * limit.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "model/CurveGameLogic.h"
#include "model/Grid.h"
#include "model/PlayerModel.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"
#include "replay/MatchStepper.h"
#include "support/HeadlessEngine.h"

namespace zeltrix {
namespace {

// Steering known for the steps before `known` only, as a stream from elsewhere that lags.
class LaggingSource : public SteeringSource {
public:
    void steer(PlayerList& players, std::size_t, std::size_t step) override {
        for (const auto& player : players) {
            player->applySteering(DIRECTION_STRAIGHT);
        }
        steered.push_back(step);
    }
    // The limit itself is excluded: with known at 5, steps 0 to 4 may run.
    bool ready(std::size_t, std::size_t step) override { return step < known; }

    std::size_t known = 0;
    std::vector<std::size_t> steered;
};

// A round of two players, stepped by frames of 1/60 s.
class MatchStepperGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The grid is shared by the whole process, so marks from earlier tests must go before the
        // round starts.
        Grid::sharedGrid()->restoreInitialState();
        scene_ = engine::Scene::create();
        engine_.director()->runWithScene(scene_.get());
        for (int seat = 0; seat < 2; ++seat) {
            players_.push_back(
                boost::make_shared<PlayerModel>(static_cast<PlayerNumber>(seat), 60.0f, 30.0f));
        }
        logic_ = CurveGameLogic::create(players_, 10);
        scene_->addChild(logic_.get());
        stepper_ = MatchStepper::create(players_, *logic_, nullptr);
        stepper_->setSteeringSource(&source_);
        scene_->addChild(stepper_);
        logic_->initializeNewRound();
        logic_->startNewRound();
    }
    void TearDown() override {
        // The stepper was given the address of source_, so it leaves the scene while that member
        // still exists.
        scene_->removeAllChildren();
        engine::Director::resetInstance();
    }

    engine::test::HeadlessEngine engine_;
    LaggingSource source_;
    engine::RefPtr<engine::Scene> scene_;
    PlayerList players_;
    engine::RefPtr<CurveGameLogic> logic_;
    MatchStepper* stepper_ = nullptr;
};

TEST_F(MatchStepperGateTest, AStepWaitsForItsSteeringAndTheWaitingFramesCatchUpInOne) {
    source_.known = 5;
    engine_.step(10);
    // Ten frames, of which five could step and five were banked.
    EXPECT_EQ(stepper_->stepsInRound(), 5u);
    EXPECT_EQ(stepper_->bankedSteps(), 5);
    EXPECT_FALSE(stepper_->nextStepReady());

    source_.known = 100;
    engine_.step(1);
    // The five frames that waited and this one's step.
    EXPECT_EQ(stepper_->stepsInRound(), 11u);
    EXPECT_EQ(stepper_->bankedSteps(), 0);
    // Each step is steered once and in order, those made up for included.
    EXPECT_EQ(source_.steered, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(MatchStepperGateTest, ALongWaitBanksAtMostSixtyFourSteps) {
    engine_.step(200);
    EXPECT_EQ(stepper_->stepsInRound(), 0u);
    EXPECT_EQ(stepper_->bankedSteps(), MatchStepper::kMaxBankedSteps);
    source_.known = 1000;
    engine_.step(1);
    // The waking frame runs 64 steps, not 65 or 201: its own step does not raise the limit, and
    // the frames beyond it are dropped.
    EXPECT_EQ(stepper_->stepsInRound(), static_cast<std::size_t>(MatchStepper::kMaxBankedSteps));
}

}  // namespace
}  // namespace zeltrix
