/*
 * Drives a match from frame time: update turns time into banked steps, and step runs one of them
 * in the order source, observer, logic, activator, observer. The round and step counters passed to
 * source and observer advance only here.
 */
#include "replay/MatchStepper.h"

#include <algorithm>

#include "replay/MatchStateHash.h"

namespace zeltrix {

MatchStepper* MatchStepper::create(PlayerList& players, CurveGameLogic& logic, PowerUpActivator* activator) {
    auto* stepper = new MatchStepper(players, logic, activator);
    if (!stepper->init()) {
        delete stepper;
        return nullptr;
    }
    // Left scheduled, both would also move once a frame by the frame's own time, on top of the
    // fixed steps.
    logic.unscheduleUpdate();
    if (activator != nullptr) {
        activator->unscheduleUpdate();
    }
    // Where the logic stepped: before every other step of the frame.
    stepper->scheduleUpdateWithPriority(-1);
    stepper->autorelease();
    return stepper;
}

MatchStepper::MatchStepper(PlayerList& players, CurveGameLogic& logic, PowerUpActivator* activator)
    : players_(players), logic_(&logic), activator_(activator) {}

void MatchStepper::setSpeed(double speed) {
    // Zero, negative and NaN speeds fail this test and leave the old speed in force.
    if (speed > 0.0) {
        speed_ = speed;
    }
}

void MatchStepper::update(float seconds) {
    // With 60 steps banked and 8 new ones, 64 stay and 4 are lost.
    banked_ = std::min(banked_ + clock_.advance(static_cast<double>(seconds) * speed_), kMaxBankedSteps);
    while (banked_ > 0 && nextStepReady()) {
        --banked_;
        step();
    }
}

bool MatchStepper::nextStepReady() const {
    return source_ == nullptr || logic_->getState() != GAME_STATE_PLAYING ||
           source_->ready(round_, stepInRound_);
}

void MatchStepper::step() {
    // Taken before the logic runs, since its update may end the round; that last step still counts
    // towards it.
    const bool roundRuns = logic_->getState() == GAME_STATE_PLAYING;
    if (roundRuns) {
        if (source_ != nullptr) {
            source_->steer(players_, round_, stepInRound_);
        }
        if (observer_ != nullptr) {
            observer_->beforeStep(players_, round_, stepInRound_);
        }
    }
    logic_->update(FixedStepClock::kStepSeconds);
    if (activator_) {
        activator_->update(FixedStepClock::kStepSeconds);
    }
    if (!roundRuns) {
        return;
    }
    if (observer_ != nullptr) {
        observer_->afterStep(players_, round_, stepInRound_);
    }
    ++stepInRound_;
    const GameState state = logic_->getState();
    if (state != GAME_STATE_PLAYING) {
        const std::size_t round = round_;
        const std::size_t steps = stepInRound_;
        // The counters move on before the callback, so an observer asking the stepper there
        // already sees the next round at step 0.
        ++round_;
        stepInRound_ = 0;
        if (observer_ != nullptr) {
            observer_->roundEnded(round, steps, MatchStateHash::of(players_, activator_.get(), steps),
                                  state == GAME_STATE_FINISHED);
        }
    }
}

}  // namespace zeltrix
