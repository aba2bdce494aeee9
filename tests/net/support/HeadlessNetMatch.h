#pragma once

#include <boost/make_shared.hpp>
#include <cstdint>
#include <functional>
#include <vector>

#include "ai/AIPlayer.h"
#include "ai/PlayerModelCreator.h"
#include "model/Constants.h"
#include "model/CurveGameLogic.h"
#include "model/Grid.h"
#include "model/PlayerList.h"
#include "model/PlayerModel.h"
#include "net/StepObservers.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"
#include "powerups/PowerUpActivator.h"
#include "replay/FixedStepClock.h"
#include "replay/MatchOrigin.h"
#include "replay/MatchRecord.h"
#include "replay/MatchStepper.h"

namespace zeltrix::net::testing {

// Every round end a machine saw.
struct RoundEndLog : StepObserver {
    struct End {
        std::uint64_t round = 0;
        std::uint64_t steps = 0;
        std::uint64_t hash = 0;
        bool operator==(const End&) const = default;
    };
    void beforeStep(const PlayerList&, std::size_t, std::size_t) override {}
    void afterStep(const PlayerList&, std::size_t, std::size_t) override { ++steps; }
    void roundEnded(std::size_t round, std::size_t roundSteps, std::uint64_t hash, bool finished) override {
        ends.push_back(End{round, roundSteps, hash});
        matchFinished = matchFinished || finished;
    }
    std::vector<End> ends;
    std::uint64_t steps = 0;  // over the match
    bool matchFinished = false;
};

// One machine's match on the headless director, built from the start every machine shares
// as the net layer asks: MatchOrigin::restore, then the seats in order. `cpu` says which
// seats this machine plays with its own CPU players (the host's CPU seats); every other seat
// is a plain player that only the steering source moves. Rounds start as soon as the last
// one ended; the stepper holds them while the source is not ready.
class HeadlessNetMatch {
public:
    HeadlessNetMatch(const MatchRecord& origin, const std::function<bool(int seat)>& cpu,
                     SteeringSource& source, StepObserver& link)
        : speed_(Constants::playerSpeed(origin.speedSetting)),
          radius_(Constants::playerCurveRadius(origin.radiusSetting)) {
        engine::FileUtils::getInstance()->setReportsMissing(false);
        AIPlayer::setDefaultPlanningMode(PlanningMode::Inline);
        MatchOrigin::restore(origin);
        Grid::sharedGrid()->restoreInitialState();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_.get());
        for (int seat = 0; seat < 4; ++seat) {
            const CurveGamePlayerType type = origin.seats[static_cast<std::size_t>(seat)];
            if (type == PLAYER_TYPE_NONE) {
                continue;
            }
            const auto number = static_cast<PlayerNumber>(seat);
            if (cpu(seat) && type == PLAYER_TYPE_EASY_CPU) {
                players_.push_back(PlayerModelCreator::createDefaultAIPlayer(number, speed_, radius_));
            } else if (cpu(seat)) {
                players_.push_back(hardCpu(number));
            } else {
                players_.push_back(boost::make_shared<PlayerModel>(number, speed_, radius_));
            }
        }
        PowerUpActivator* activator = nullptr;
        if (!origin.powerUps.empty()) {
            activator = PowerUpActivator::create(players_, origin.powerUps, nullptr);
            scene_->addChild(activator, 0);
        }
        logic_ = CurveGameLogic::create(players_, origin.pointsForVictory);
        scene_->addChild(logic_.get());
        stepper_ = MatchStepper::create(players_, *logic_, activator);
        stepper_->setSteeringSource(&source);
        observers_.add(&link);
        observers_.add(&log);
        stepper_->setObserver(&observers_);
        scene_->addChild(stepper_.get());
    }

    ~HeadlessNetMatch() {
        for (const auto& player : players_) {
            if (auto* cpu = dynamic_cast<AIPlayer*>(player.get())) {
                cpu->waitForSearch();
            }
        }
        scene_->removeAllChildren();
        engine::Director::resetInstance();
    }
    HeadlessNetMatch(const HeadlessNetMatch&) = delete;
    HeadlessNetMatch& operator=(const HeadlessNetMatch&) = delete;

    // A hard CPU player of this match's speed and size, as the host's takeover makes one.
    boost::shared_ptr<PlayerModel> hardCpu(PlayerNumber number) const {
        return PlayerModelCreator::createBetterPowerUpFindingAIPlayer(number, speed_, radius_, nullptr);
    }

    // One frame of 1/60 s, a new round begun first if the last one ended.
    void frame() {
        if (logic_->getState() != GAME_STATE_PLAYING && logic_->getState() != GAME_STATE_FINISHED) {
            logic_->initializeNewRound();
            logic_->startNewRound();
        }
        engine::Director::getInstance()->stepFrame(FixedStepClock::kStepSeconds);
    }

    bool finished() const { return logic_->getState() == GAME_STATE_FINISHED; }
    // Whether the last frame left steps waiting for the source.
    bool waiting() const { return stepper_->bankedSteps() > 0 && !stepper_->nextStepReady(); }
    int winnerSeat() const {
        const auto winner = logic_->getWinner();
        return winner && finished() ? static_cast<int>(winner->getPlayerNumber()) : -1;
    }
    PlayerList& players() { return players_; }
    MatchStepper& stepper() { return *stepper_; }

    RoundEndLog log;

private:
    float speed_;
    float radius_;
    engine::RefPtr<engine::Scene> scene_;
    PlayerList players_;
    engine::RefPtr<CurveGameLogic> logic_;
    engine::RefPtr<MatchStepper> stepper_;
    StepObservers observers_;
};

}  // namespace zeltrix::net::testing
