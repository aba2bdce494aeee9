#include "ai/MovementManager.h"

#include <cmath>

#include "model/Curve.h"
#include "model/Grid.h"
#include "model/PlayerModel.h"
#include "model/Section.h"

namespace zeltrix {

namespace {

constexpr float kStraightAngle = 0.1f;
constexpr float kFallbackArrivalDistance = 5.0f;

}  // namespace

MovementManager::MovementManager(PlayerModel& steered) : player(steered), lock(new std::mutex()) {
    resetMovementManager();
}

void MovementManager::update(float /*seconds*/) {
    if (player.getCurve().isEmpty()) {
        return;
    }
    const Targets targets = readTargets();

    const Section head = player.getCurve().getHead();
    const engine::Vec2 tip = head.start();
    const engine::Vec2 heading = head.start() - head.end();

    Grid* grid = Grid::sharedGrid().get();
    const engine::Vec2 a = grid->getFieldInformation(targets.current)->center;
    const engine::Vec2 b = grid->getFieldInformation(targets.next)->center;
    const engine::Vec2 leaving = (b - a).normalized();
    const engine::Vec2 toTarget = (a - tip).normalized();

    // The command is swapped in advance under reversed controls, so that the player's
    // replace function swaps it back and the head still turns towards the target.
    const float angle = heading.angleTo(toTarget);
    const bool inverse = player.isInverseControls();
    Direction direction = DIRECTION_STRAIGHT;
    if (angle > kStraightAngle) {
        direction = inverse ? DIRECTION_RIGHT : DIRECTION_LEFT;
    } else if (angle < -kStraightAngle) {
        direction = inverse ? DIRECTION_LEFT : DIRECTION_RIGHT;
    }
    player.changeMoveDirectionTo(direction);

    if (targets.onPath) {
        if (leaving.dot(toTarget) <= 0.0f) {
            std::lock_guard<std::mutex> guard(*lock);
            // A plan that arrived since the targets were read starts at its own first entry.
            if (version == targets.version && targetIndex + 1 < path.size()) {
                ++targetIndex;
            }
        }
    } else if (tip.distance(a) < kFallbackArrivalDistance) {
        player.changeMoveDirectionTo(DIRECTION_STRAIGHT);
    }
}

void MovementManager::setCurrentTargetPath(const std::vector<FieldIndex>& newPath) {
    std::lock_guard<std::mutex> guard(*lock);
    replacePathLocked(newPath);
}

void MovementManager::resetMovementManager() {
    setCurrentTargetPath({FieldIndex{15, 27}, FieldIndex{7, 13}});
}

bool MovementManager::setCurrentTargetPathIfVersion(const std::vector<FieldIndex>& newPath,
                                                    std::uint64_t expected) {
    std::lock_guard<std::mutex> guard(*lock);
    if (version != expected) {
        return false;
    }
    replacePathLocked(newPath);
    return true;
}

std::uint64_t MovementManager::planVersion() const {
    std::lock_guard<std::mutex> guard(*lock);
    return version;
}

FieldIndex MovementManager::currentTarget() const {
    return readTargets().current;
}

FieldIndex MovementManager::nextTarget() const {
    return readTargets().next;
}

std::uint32_t MovementManager::getTargetIndex() const {
    std::lock_guard<std::mutex> guard(*lock);
    return targetIndex;
}

std::vector<FieldIndex> MovementManager::getPath() const {
    std::lock_guard<std::mutex> guard(*lock);
    return path;
}

MovementManager::Targets MovementManager::readTargets() const {
    std::lock_guard<std::mutex> guard(*lock);
    return Targets{targetAtLocked(targetIndex), targetAtLocked(targetIndex + 1),
                   targetIndex + 1 < path.size(), version};
}

FieldIndex MovementManager::targetAtLocked(std::uint32_t index) const {
    // Compared as index + 1 < size so that an empty path needs no special case.
    return static_cast<std::size_t>(index) + 1 < path.size() ? path[index] : fallbackField;
}

void MovementManager::replacePathLocked(const std::vector<FieldIndex>& newPath) {
    path = newPath;
    targetIndex = 0;
    ++version;
}

}  // namespace zeltrix
