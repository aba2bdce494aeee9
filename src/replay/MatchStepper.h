#pragma once

// How a match advances.
//
// A match moves only in whole steps of 1/60 s: the stepper takes each frame's time, splits
// it into whole steps with FixedStepClock (the rest carried to the next frame), and in each
// step runs the match logic and then the power-up activator, both with exactly 1/60 s.
// They do not schedule themselves once a stepper drives them. So what happens in a match
// depends on the steps and on each player's steering in them, never on frame timing.
//
// Before each step of a running round a SteeringSource, if set, sets every player's
// steering (a replay, or a stream received from elsewhere); a StepObserver, if set, sees
// every step and every round end with the hash of the match state (a recorder, or a
// replay's check). Steps while no round runs (countdown, after the winner) still move the
// power-ups, but are no round's steps.
//
// A step of a running round whose steering the source does not have yet
// (SteeringSource::ready) waits: the frame's steps stay banked, up to kMaxBankedSteps, and
// run in later frames once it is ready, so a stepper fed from elsewhere catches up.
//
// Speed exists for replays: the frame's time is scaled before it is split. Pausing the node
// (Node::pause) stops the match.

#include <cstddef>

#include "model/CurveGameLogic.h"
#include "model/PlayerList.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "powerups/PowerUpActivator.h"
#include "replay/FixedStepClock.h"
#include "replay/SteeringSource.h"
#include "replay/StepObserver.h"

namespace zeltrix {

// A node that drives one match's logic and (optional) activator in fixed steps. It keeps
// both alive; the player list, the source and the observer are lent and must outlive it.
// Main thread only.
class MatchStepper : public engine::Node {
public:
    // Also the most steps one frame runs: a frame that asks for more (a long stall at 8x)
    // drops the rest, as the director does.
    static constexpr int kMaxBankedSteps = 64;

    // Takes the logic and activator off their own per-frame steps and schedules itself
    // first in the frame. Autoreleased.
    static MatchStepper* create(PlayerList& players, CurveGameLogic& logic, PowerUpActivator* activator);

    void update(float seconds) override;
    // One step of 1/60 s, whatever the clock holds and whether or not the source is ready.
    void step();
    // Whether the next step may run: no round runs, or the source has its steering.
    bool nextStepReady() const;
    // Steps of past frames still waiting for the source.
    int bankedSteps() const { return banked_; }

    void setSteeringSource(SteeringSource* source) { source_ = source; }
    void setObserver(StepObserver* observer) { observer_ = observer; }
    // Frame time is multiplied by speed (> 0) before it is split into steps.
    void setSpeed(double speed);
    double getSpeed() const { return speed_; }

    // The round that runs or comes next, and the steps it has run, from 0.
    std::size_t currentRound() const { return round_; }
    std::size_t stepsInRound() const { return stepInRound_; }

private:
    MatchStepper(PlayerList& players, CurveGameLogic& logic, PowerUpActivator* activator);

    PlayerList& players_;
    engine::RefPtr<CurveGameLogic> logic_;
    engine::RefPtr<PowerUpActivator> activator_;
    SteeringSource* source_ = nullptr;
    StepObserver* observer_ = nullptr;
    FixedStepClock clock_;
    double speed_ = 1.0;
    int banked_ = 0;
    std::size_t round_ = 0;
    std::size_t stepInRound_ = 0;
};

}  // namespace zeltrix
