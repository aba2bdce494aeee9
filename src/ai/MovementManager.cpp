/*
 * Each update copies the targets out under the lock, compares the head's heading with the way to
 * the current cell, and lets steer turn the wanted move into a command the player's controls can
 * carry out. Within one plan the index only moves forward; a new plan sets it back to 0 and raises
 * the version. That version ties a late decision, in update or on a worker, to the plan it was
 * made for.
 */
#include "ai/MovementManager.h"

#include <algorithm>
#include <cmath>

#include "ai/ControlResponse.h"
#include "model/Curve.h"
#include "model/Grid.h"
#include "model/PlayerModel.h"
#include "model/Section.h"

namespace zeltrix {

namespace {

// Half the width of the band that counts as straight: at 0.05 the head holds its course, at 0.2 it
// turns left, at -0.2 right.
constexpr float kStraightAngle = 0.1f;
constexpr float kFallbackArrivalDistance = 5.0f;

}  // namespace

// The lock must exist before the body runs, since the reset takes it. The reset also brings the
// version to 1.
MovementManager::MovementManager(PlayerModel& steered) : player_(steered), lock_(new std::mutex()) {
    resetMovementManager();
}

void MovementManager::update(float /*seconds*/) {
    if (player_.getCurve().isEmpty()) {
        return;
    }
    const Targets targets = readTargets();

    const Section head = player_.getCurve().getHead();
    const engine::Vec2 tip = head.start();
    const engine::Vec2 heading = head.start() - head.end();
    if (lookAhead_) {
        lookAhead_->noteTip(tip);
    }

    Grid* grid = Grid::sharedGrid().get();
    const engine::Vec2 a = grid->getFieldInformation(targets.current)->center;
    const engine::Vec2 b = grid->getFieldInformation(targets.next)->center;
    const engine::Vec2 leaving = (b - a).normalized();
    const engine::Vec2 toTarget = (a - tip).normalized();

    // Zero makes the checks below choose straight, and steer takes the left side if straight is
    // out of reach.
    const float angle = (lookAhead_ && !targets.onPath) ? 0.0f : heading.angleTo(toTarget);
    Direction wanted = DIRECTION_STRAIGHT;
    if (angle > kStraightAngle) {
        wanted = DIRECTION_LEFT;
    } else if (angle < -kStraightAngle) {
        wanted = DIRECTION_RIGHT;
    }
    steer(wanted, angle);

    if (targets.onPath) {
        // The cell counts as passed once it lies beside or behind the tip, seen along the way to
        // the next cell. With a at (10, 0), b at (20, 0) and the tip at (12, 3), leaving is (1, 0)
        // and toTarget points to (-2, -3), so the dot product is negative and the index advances.
        if (leaving.dot(toTarget) <= 0.0f) {
            std::lock_guard<std::mutex> guard(*lock_);
            // A plan that arrived since the targets were read starts at its own first entry.
            if (version_ == targets.version && targetIndex_ + 1 < path_.size()) {
                ++targetIndex_;
            }
        }
    } else if (!lookAhead_ && tip.distance(a) < kFallbackArrivalDistance) {
        steer(DIRECTION_STRAIGHT, angle);
    }
}

void MovementManager::steer(Direction wanted, float angle) {
    const ControlResponse controls(player_);
    std::vector<Direction> moves;
    // Different commands can lead to the same move, so duplicates are dropped. The first move is
    // always added, which keeps moves.front() valid below.
    for (const Direction command : {DIRECTION_STRAIGHT, DIRECTION_LEFT, DIRECTION_RIGHT}) {
        const Direction move = controls.moveAfter(command);
        if (std::find(moves.begin(), moves.end(), move) == moves.end()) {
            moves.push_back(move);
        }
    }
    if (std::find(moves.begin(), moves.end(), wanted) == moves.end()) {
        // Straight is out of reach: turn to the target's side, so that the head weaves
        // along the line to it instead of circling.
        wanted = angle >= 0.0f ? DIRECTION_LEFT : DIRECTION_RIGHT;
        if (std::find(moves.begin(), moves.end(), wanted) == moves.end()) {
            wanted = moves.front();
        }
    }
    const Direction move = lookAhead_ ? lookAhead_->choose(player_, wanted, moves) : wanted;
    player_.changeMoveDirectionTo(controls.commandFor(move).value_or(DIRECTION_STRAIGHT));
}

void MovementManager::useLookAhead(std::unique_ptr<LookAhead> look) {
    lookAhead_ = std::move(look);
}

void MovementManager::setCurrentTargetPath(const std::vector<FieldIndex>& newPath) {
    std::lock_guard<std::mutex> guard(*lock_);
    replacePathLocked(newPath);
}

void MovementManager::resetMovementManager() {
    setCurrentTargetPath({FieldIndex{15, 27}, FieldIndex{7, 13}});
    if (lookAhead_) {
        lookAhead_->reset();
    }
}

bool MovementManager::setCurrentTargetPathIfVersion(const std::vector<FieldIndex>& newPath,
                                                    std::uint64_t expected) {
    // Check and replacement share one lock hold, so no reset can slip in between. A result
    // computed for version 4 is refused once a reset has made it 5.
    std::lock_guard<std::mutex> guard(*lock_);
    if (version_ != expected) {
        return false;
    }
    replacePathLocked(newPath);
    return true;
}

std::uint64_t MovementManager::planVersion() const {
    std::lock_guard<std::mutex> guard(*lock_);
    return version_;
}

FieldIndex MovementManager::currentTarget() const {
    return readTargets().current;
}

FieldIndex MovementManager::nextTarget() const {
    return readTargets().next;
}

std::uint32_t MovementManager::getTargetIndex() const {
    std::lock_guard<std::mutex> guard(*lock_);
    return targetIndex_;
}

std::vector<FieldIndex> MovementManager::getPath() const {
    std::lock_guard<std::mutex> guard(*lock_);
    return path_;
}

MovementManager::Targets MovementManager::readTargets() const {
    std::lock_guard<std::mutex> guard(*lock_);
    // With three entries, index 1 gives path[1] and then fallbackField, still on the path; index 2
    // gives fallbackField and onPath is false.
    return Targets{targetAtLocked(targetIndex_), targetAtLocked(targetIndex_ + 1),
                   targetIndex_ + 1 < path_.size(), version_};
}

FieldIndex MovementManager::targetAtLocked(std::uint32_t index) const {
    // Compared as index + 1 < size so that an empty path needs no special case.
    return static_cast<std::size_t>(index) + 1 < path_.size() ? path_[index] : fallbackField;
}

void MovementManager::replacePathLocked(const std::vector<FieldIndex>& newPath) {
    path_ = newPath;
    targetIndex_ = 0;
    ++version_;
}

}  // namespace zeltrix
