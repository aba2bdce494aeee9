/*
 * Tries a move by stepping along the line or arc it would take and stopping at the first sample
 * that meets a closed wall, a blocked cell or another head's way. choose compares the moves by the
 * clear distance this gives. The head's own fresh trail also blocks cells, so noteTip keeps a ring
 * of recently visited cells with the odometer reading of each, and meetsObstacle passes over
 * those. noteTip therefore has to follow the tip as it moves, or the player's own trail would stop
 * every move.
 */
#include "ai/LookAhead.h"

#include <algorithm>
#include <cmath>

#include "model/Constants.h"
#include "model/Curve.h"
#include "model/Grid.h"
#include "model/PlayerModel.h"
#include "model/Section.h"

namespace zeltrix {

namespace {

// A jump longer than this between two frames is a wall wrap: the way before it is not the
// tip's latest.
constexpr float kWrapJump = 10.0f;

// Where the head is after distance along move from tip with the given heading (unit).
engine::Vec2 pointAlong(const engine::Vec2& tip, const engine::Vec2& heading, Direction move, float radius,
                        float distance) {
    if (move == DIRECTION_STRAIGHT) {
        return tip + heading * distance;
    }
    // The sign puts the centre on the left or right normal and also turns the rotation, so both
    // arcs set out along the heading. The angle is arc length over radius: 10 units at radius 20
    // are half a radian.
    const float side = move == DIRECTION_LEFT ? 1.0f : -1.0f;
    const engine::Vec2 centre = tip + engine::Vec2(-heading.y, heading.x) * (side * radius);
    return tip.rotatedAround(centre, side * distance / radius);
}

// The moves ordered by how close they are to wanted.
std::array<Direction, 3> byCloseness(Direction wanted) {
    switch (wanted) {
        case DIRECTION_LEFT:
            return {DIRECTION_LEFT, DIRECTION_STRAIGHT, DIRECTION_RIGHT};
        case DIRECTION_RIGHT:
            return {DIRECTION_RIGHT, DIRECTION_STRAIGHT, DIRECTION_LEFT};
        default:
            return {DIRECTION_STRAIGHT, DIRECTION_LEFT, DIRECTION_RIGHT};
    }
}

}  // namespace

LookAhead::LookAhead(const Grid& sharedGrid) : grid_(sharedGrid) {}

void LookAhead::reset() {
    visitCount_ = 0;
    odometer_ = 0.0f;
    hasTip_ = false;
}

void LookAhead::noteTip(const engine::Vec2& tip) {
    const float moved = hasTip_ ? tip.distance(lastTip_) : 0.0f;
    if (moved > kWrapJump) {
        reset();
    }
    // After a wrap reset() has cleared hasTip_, so the jump across the field adds nothing and this
    // tip starts a new history.
    odometer_ += hasTip_ ? moved : 0.0f;
    lastTip_ = tip;
    hasTip_ = true;
    const FieldIndex cell = grid_.fastFindField(tip);
    // Still in the newest cell: its reading moves along, so a visit's age counts from the last tip
    // noted in the cell, not from entering it.
    if (visitCount_ > 0 && sameField(visits_[(visitCount_ - 1) % visits_.size()].cell, cell)) {
        visits_[(visitCount_ - 1) % visits_.size()].odometer = odometer_;
        return;
    }
    // visitCount_ keeps growing and the modulo picks the slot, so a full ring overwrites its
    // oldest visit.
    visits_[visitCount_ % visits_.size()] = Visit{cell, odometer_};
    ++visitCount_;
}

bool LookAhead::isOwnCell(const FieldIndex& cell) const {
    const std::size_t kept = std::min(visitCount_, visits_.size());
    for (std::size_t i = 0; i < kept; ++i) {
        const Visit& visit = visits_[(visitCount_ - 1 - i) % visits_.size()];
        // Readings only fall from newest to oldest, so the first visit too far back ends the
        // search.
        if (odometer_ - visit.odometer > kOwnTrailLength) {
            break;
        }
        if (sameField(visit.cell, cell)) {
            return true;
        }
    }
    return false;
}

float LookAhead::lookDistance(PlayerModel& player) {
    return std::max(kTurningRadii * player.getManipulator().getRadius(), kMinimumDistance);
}

// Tests against the whole stretch the other head could have covered by then, going straight and as
// far as this one, not just its position at that moment. With along at 20, a point 50 units ahead
// of that head is measured from 20 units along its way.
bool LookAhead::meetsHeads(const engine::Vec2& point, float along, const Grid::HeadRecords& heads,
                           int count) {
    for (int i = 0; i < count; ++i) {
        const Grid::HeadRecord& other = heads[i];
        // The nearest point of the other head's straight way over along units.
        const float onWay = std::clamp((point - other.tip).dot(other.heading), 0.0f, along);
        // distance < kHeadRoom without the square root: the correctly rounded root of a float
        // is below 6 exactly when the float is below 36.
        if ((point - (other.tip + other.heading * onWay)).lengthSquared() < kHeadRoom * kHeadRoom) {
            return true;
        }
    }
    return false;
}

bool LookAhead::meetsObstacle(const engine::Vec2& point, const FieldBounds& field, bool wallsClosed) const {
    const bool outside =
        point.x < field.left || point.x > field.right || point.y < field.bottom || point.y > field.top;
    if (outside) {
        return wallsClosed;
    }
    const FieldIndex cell = grid_.fastFindField(point);
    if (!Grid::inBounds(cell) || grid_.readField(cell).state != FIELD_BLOCKED || isOwnCell(cell)) {
        return false;
    }
    // With open walls a blocked cell on the grid's edge does not stop the way, since the head may
    // pass through there.
    const bool border = cell.first == 0 || cell.first == Grid::kRows - 1 || cell.second == 0 ||
                        cell.second == Grid::kColumns - 1;
    return wallsClosed || !border;
}

float LookAhead::clearDistance(PlayerModel& player, Direction move) const {
    const float distance = lookDistance(player);
    if (player.isInvincible() || player.getCurve().isEmpty()) {
        return distance;
    }
    const Section& head = player.getCurve().getHead();
    const engine::Vec2 tip = head.start();
    engine::Vec2 heading = (head.start() - head.end()).normalized();
    // A head section without length gives no direction, so the manipulator's is used.
    if (heading.lengthSquared() == 0.0f) {
        heading = player.getManipulator().currentMoveDirection().normalized();
    }
    const bool wallsClosed = !player.isBreakingThroughWalls();
    const float radius = player.getManipulator().getRadius();
    Grid::HeadRecords heads;
    const int headCount = grid_.headsOtherThan(player.getPlayerNumber(), heads);
    // A head this close to a wall touches it.
    const float margin = Constants::curveThickness() * 0.5f;
    const engine::Vec2 lowerLeft = Constants::fieldLowerLeft();
    const engine::Vec2 upperRight = Constants::fieldUpperRight();
    const FieldBounds field{lowerLeft.x + margin, upperRight.x - margin, lowerLeft.y + margin,
                            upperRight.y - margin};
    // The result is the last sample that was clear: an obstacle at the third sample gives two
    // steps, one at the first gives 0.
    for (float along = kStep; along <= distance; along += kStep) {
        const engine::Vec2 point = pointAlong(tip, heading, move, radius, along);
        if (meetsObstacle(point, field, wallsClosed) || meetsHeads(point, along, heads, headCount)) {
            return along - kStep;
        }
    }
    return distance;
}

Direction LookAhead::choose(PlayerModel& player, Direction wanted,
                            const std::vector<Direction>& moves) const {
    const float distance = lookDistance(player);
    Direction farthest = wanted;
    // Below any clear distance, so even a move blocked at once is recorded.
    float farthestClear = -1.0f;
    for (const Direction move : byCloseness(wanted)) {
        if (std::find(moves.begin(), moves.end(), move) == moves.end()) {
            continue;
        }
        const float clear = clearDistance(player, move);
        // clearDistance returns this same look distance when nothing is met, so the first fully
        // clear move in order of closeness wins.
        if (clear >= distance) {
            return move;
        }
        // Strictly greater, so on a tie the move closer to wanted stays. If moves is empty, wanted
        // itself is returned.
        if (clear > farthestClear) {
            farthestClear = clear;
            farthest = move;
        }
    }
    return farthest;
}

}  // namespace zeltrix
