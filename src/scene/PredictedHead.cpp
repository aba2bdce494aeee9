/*
 * Draws a predicted path in front of a player's confirmed head. Each update stores the current
 * steering in recent_, and each onDraw starts afresh from the head and replays the newest
 * stepsAhead_ entries, so an error in one frame's prediction is not carried into the next.
 */
#include "scene/PredictedHead.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/Constants.h"
#include "replay/FixedStepClock.h"

namespace zeltrix {

namespace {
constexpr std::uint8_t kBandAlpha = 170;
constexpr float kBandShare = 0.6f;  // of the curve's thickness
constexpr unsigned kTipSegments = 10;

// Turns counterclockwise for positive radians with y upwards and keeps the length: (1, 0) turned
// by a quarter gives (0, 1).
engine::Vec2 turned(engine::Vec2 heading, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {heading.x * c - heading.y * s, heading.x * s + heading.y * c};
}
}  // namespace

PredictedHead* PredictedHead::create(PlayerModel& player, float curveRadius) {
    auto* head = new PredictedHead(player, curveRadius);
    if (!head->init()) {
        delete head;
        return nullptr;
    }
    // Without the scheduled update recent_ would stay empty and onDraw would return early.
    head->scheduleUpdate();
    head->autorelease();
    return head;
}

void PredictedHead::setStepsAhead(int steps) {
    stepsAhead_ = std::clamp(steps, 0, kMaxSteps);
}

void PredictedHead::update(float) {
    recent_.push_back(steering_);
    // setStepsAhead allows no more than kMaxSteps, so older entries could not be drawn.
    while (recent_.size() > static_cast<std::size_t>(kMaxSteps)) {
        recent_.pop_front();
    }
}

void PredictedHead::onDraw() {
    clear();
    ++framesDrawn_;
    Curve& curve = player_.getCurve();
    // By now the old band is cleared and the frame counted; the tip values keep those of the last
    // band drawn.
    if (curve.isEmpty() || !player_.isPlaying() || stepsAhead_ == 0 || recent_.empty()) {
        return;
    }
    const Section& head = curve.getHead();
    engine::Vec2 heading = head.getLength() > 0.0f ? head.getDirection() : head.getOriginalDirection();
    engine::Vec2 at = head.start();
    const float distance = player_.getSpeed() * FixedStepClock::kStepSeconds;
    // Angle is arc length over radius: a step of 2 on a radius of 40 turns 0.05 radians. A radius
    // of zero or less means no turning.
    const float turn = radius_ > 0.0f ? distance / radius_ : 0.0f;
    const float half = 0.5f * kBandShare * Constants::curveThickness();

    // The last stepsAhead_ frames' steering, oldest first.
    const std::size_t count = std::min(recent_.size(), static_cast<std::size_t>(stepsAhead_));
    std::vector<engine::Vec2> band;
    band.reserve(2 * count + 2);
    const auto addCorners = [&band, half](engine::Vec2 point, engine::Vec2 direction) {
        const engine::Vec2 side(-direction.y * half, direction.x * half);
        band.push_back(point + side);
        band.push_back(point - side);
    };
    addCorners(at, heading);
    // With 60 entries and a count of 5 this replays entries 55 to 59.
    for (std::size_t i = recent_.size() - count; i < recent_.size(); ++i) {
        if (recent_[i] == DIRECTION_LEFT) {
            heading = turned(heading, turn);
        } else if (recent_[i] == DIRECTION_RIGHT) {
            heading = turned(heading, -turn);
        }
        // Moves after turning, so the newest steering already shows in its own step.
        at = at + heading * distance;
        addCorners(at, heading);
    }
    tip_ = at;
    tipHeading_ = heading;
    lastDrawn_ = recent_.back();
    const engine::Color4B colour(Constants::colorForPlayer(player_.getPlayerNumber()), kBandAlpha);
    drawTriangleStrip(band, colour);
    drawSolidCircle(at, half * 1.6f, kTipSegments, colour);
}

}  // namespace zeltrix
