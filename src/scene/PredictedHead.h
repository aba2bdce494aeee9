#pragma once

#include <cstdint>
#include <deque>

#include "model/PlayerModel.h"
#include "model/SharedEnums.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Vec2.h"

namespace zeltrix {

// A guest's own curve, drawn ahead of the host's confirmed steps: from the newest
// confirmed head, the local steering of the last frames not yet confirmed is integrated
// forward (speed and curve radius of the player), and the path is drawn as a thin band in
// the player's colour with a dot at its tip. So a turn shows on the guest's screen in the
// next drawn frame, long before the host's step with it comes back. Visual only: the match
// never reads it. The player must outlive the node.
class PredictedHead : public engine::DrawNode {
public:
    static constexpr int kMaxSteps = 60;

    static PredictedHead* create(PlayerModel& player, float curveRadius);

    // The local steering as it is now (after the player's replace function).
    void setSteering(Direction direction) { steering_ = direction; }
    // How many steps ahead of the confirmed head to draw, 0 to kMaxSteps.
    void setStepsAhead(int steps);
    int getStepsAhead() const { return stepsAhead_; }

    // Keeps this frame's steering: one entry a frame, a frame being one step at 60 Hz.
    void update(float seconds) override;

    // The predicted tip and heading of the last drawn frame.
    engine::Vec2 getTip() const { return tip_; }
    engine::Vec2 getTipHeading() const { return tipHeading_; }
    std::uint64_t getFramesDrawn() const { return framesDrawn_; }
    // The newest steering the last drawn frame integrated (straight before any).
    Direction getLastDrawnSteering() const { return lastDrawn_; }

protected:
    PredictedHead(PlayerModel& player, float curveRadius) : player_(player), radius_(curveRadius) {}
    void onDraw() override;

private:
    PlayerModel& player_;
    float radius_;
    Direction steering_ = DIRECTION_STRAIGHT;
    int stepsAhead_ = 0;
    std::deque<Direction> recent_;  // newest last
    engine::Vec2 tip_;
    engine::Vec2 tipHeading_;
    std::uint64_t framesDrawn_ = 0;
    Direction lastDrawn_ = DIRECTION_STRAIGHT;
};

}  // namespace zeltrix
