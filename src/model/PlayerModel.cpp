/*
 * Moves one player through a round: update lengthens the head of the curve and reports it to the
 * shared grid, and the hit tests compare that head with another curve, with its own curve or with
 * the walls. Code that needs a head goes through headOrNull or checks the curve first, so the hit
 * tests answer false for a player before its first reset. Both curve scans share scanIndex_, which
 * is synced right before each query and invalidated when resetPlayer clears the curve. That reset
 * also puts speed, steering function and power-up flags back to their defaults.
 */
#include "model/PlayerModel.h"

#include <boost/make_shared.hpp>

#include "model/GameEvents.h"
#include "model/Grid.h"
#include "model/RandomSeed.h"
#include "model/WallCrossing.h"
#include "platform/engine/NotificationCenter.h"

namespace zeltrix {

namespace {

// Whether head meets any of sections by the given intersection test; false without a head.
bool meetsAny(const Section* head, const PlayerModel::Sections& sections,
              bool (Section::*intersects)(const Section&) const) {
    if (head == nullptr) {
        return false;
    }
    for (const auto& section : sections) {
        // The pointers passed in from below name virtual methods of Section, so this call still
        // dispatches on the head's actual class.
        if ((head->*intersects)(*section)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The manipulator is built from the member curve_, not from the parameter, which has been moved
// from by then. This relies on the class declaring curve_ before manipulator_, because members are
// initialised in declaration order.
PlayerModel::PlayerModel(PlayerNumber number, boost::shared_ptr<Curve> curve, float speed, float radius)
    : number_(number),
      defaultSpeed_(speed),
      speed_(speed),
      curve_(std::move(curve)),
      manipulator_(curve_, radius) {}

PlayerModel::PlayerModel(PlayerNumber number, float speed, float radius)
    : PlayerModel(number, boost::make_shared<Curve>(), speed, radius) {}

PlayerModel::~PlayerModel() = default;

Curve& PlayerModel::getCurve() {
    return *curve_;
}

engine::Color3B PlayerModel::getCurveColor() {
    return Constants::colorForPlayer(number_);
}

bool PlayerModel::isInvincible() const {
    return invincible_;
}

boost::shared_ptr<Curve> PlayerModel::playerCurve() const {
    return curve_;
}

boost::shared_ptr<Curve> PlayerModel::playerCurve() {
    return curve_;
}

Section* PlayerModel::headOrNull() const {
    return curve_->isEmpty() ? nullptr : &curve_->getHead();
}

void PlayerModel::update(float seconds) {
    if (state_ != PLAYING || curve_->isEmpty()) {
        return;
    }
    // At a speed of 40, a step of 0.05 seconds asks for 2 units of growth.
    manipulator_.expandHeadSectionInDirection(moveDirection_, speed_ * seconds);
    // Fetched only after the growth, so the grid receives the end points this step produced.
    const Section& head = curve_->getHead();
    // Noted for a hole too, while the stamping below is for solid heads only. The second vector is
    // not normalised: its length is that of the head.
    Grid::sharedGrid()->noteHead(number_, head.start(), head.start() - head.end());
    if (curve_->getHead().type() == Section::SOLID) {
        updateGrid();
    }
}

void PlayerModel::updateGrid() {
    if (!curve_->isEmpty()) {
        Grid::sharedGrid()->updateGridWithHead(curve_->getPtrHead());
    }
}

void PlayerModel::changeMoveDirectionTo(Direction direction) {
    const Direction replaced = replaceFunction_(direction);
    if (replaced != DIRECTION_KEEP) {
        moveDirection_ = replaced;
    }
}

void PlayerModel::changeDirectionReplaceFunction(DirectionReplaceFunction function) {
    replaceFunction_ = function;
}

void PlayerModel::increasePlayerSpeedBy(float factor) {
    // With a default of 10, two calls with 1.5 give 22.5; resetPlayerSpeed drops both factors at
    // once.
    speed_ *= factor;
}

void PlayerModel::resetPlayerSpeed() {
    speed_ = defaultSpeed_;
}

bool PlayerModel::wasHitByOtherPlayer(PlayerModel& other) const {
    const Section* head = other.headOrNull();
    // An invincible other leaves before the scan starts, so it posts no hole events either.
    if (head == nullptr || curve_->isEmpty() || other.isInvincible()) {
        return false;
    }
    const bool solidHead = head->type() == Section::SOLID;
    // Whether the scan ends at section; posts the hole event on the way.
    auto hits = [&](const Section& section) {
        if (section.type() == Section::HOLE) {
            if (head->fastIntersectingWithSection(section)) {
                engine::NotificationCenter::getInstance()->postNotification(EVENT_PLAYER_PASSED_HOLE);
            }
            // A hole does not end the scan, so one call can post several events, and a hole still
            // touched in the next call posts again.
            return false;
        }
        return solidHead && head->fastIntersectingWithSection(section);
    };
    // Own head first, then, head towards tail, the sections the fast test could accept.
    const auto& sections = curve_->getSections();
    if (hits(*sections.front())) {
        return true;
    }
    std::vector<std::size_t> near;
    scanIndex_.sync(*curve_);
    // Starts at index 1 because the front section was tested above, and a second test could post
    // its hole event twice. The sync comes first so that the collected indices fit the present
    // sections.
    scanIndex_.collectNear(head->start(), 1, near);
    for (std::size_t index : near) {
        if (hits(*sections[index])) {
            return true;
        }
    }
    return false;
}

bool PlayerModel::wasHitBySelf() const {
    const auto& sections = curve_->getSections();
    // Index 0 is the head and index 1 the piece right behind it, so a shorter curve has nothing to
    // test. This also keeps front() from being called on an empty curve.
    if (sections.size() < 3) {
        return false;
    }
    const Section& head = *sections.front();
    if (head.type() != Section::SOLID || invincible_) {
        return false;
    }
    // From the third section on; only those the fast test could accept.
    std::vector<std::size_t> near;
    scanIndex_.sync(*curve_);
    scanIndex_.collectNear(head.start(), 2, near);
    for (std::size_t index : near) {
        const Section& section = *sections[index];
        if (section.type() == Section::SOLID && head.fastIntersectingWithSection(section)) {
            return true;
        }
    }
    return false;
}

bool PlayerModel::isHittingSetOfSections(const Sections& sections) const {
    return meetsAny(headOrNull(), sections, &Section::intersectingWithSection);
}

bool PlayerModel::fastIsHittingSetOfSections(const Sections& sections) const {
    return meetsAny(headOrNull(), sections, &Section::fastIntersectingWithSection);
}

bool PlayerModel::isHittingFieldSide(const Sections& walls) {
    // Tested before the flags are read, because a head that may pass through walls must still be
    // wrapped when it touches one.
    const bool hit = isHittingSetOfSections(walls);
    if (breakingThroughWalls_ || invincible_) {
        if (hit) {
            // The search for the hit point repeats the exact test that set hit, so it finds a wall
            // and does not end in its (0, 0) fallback.
            manipulator_.createSectionOnOppositeSide(calculateHitPointForBoundaries(walls));
        }
        return false;
    }
    if (hit) {
        engine::NotificationCenter::getInstance()->postNotification(EVENT_PLAYER_HITS_WALL);
    }
    return hit;
}

engine::Vec2 PlayerModel::calculateHitPointForBoundaries(const Sections& walls) const {
    const Section* head = headOrNull();
    if (head == nullptr) {
        return engine::Vec2::zero();
    }
    for (const auto& wall : walls) {
        if (head->intersectingWithSection(*wall)) {
            // Not the single-precision line intersection: that can miss the wall's line by a
            // rounding step, and the opposite-side section would then fall back to (0, 0).
            return wallCrossingPoint(*head, *wall);
        }
    }
    return engine::Vec2::zero();
}

void PlayerModel::changePlayerStateTo(PlayerState state) {
    state_ = state;
    // update stops noting the head once the player is not playing, so the last noted position has
    // to be removed here.
    if (state != PLAYING) {
        Grid::sharedGrid()->forgetHead(number_);
    }
}

void PlayerModel::addPointIfPlaying() {
    if (state_ == PLAYING) {
        ++points_;
    }
}

unsigned PlayerModel::getPoints() {
    return points_;
}

bool PlayerModel::sameAs(const boost::shared_ptr<PlayerModel>& player) const {
    return player.get() == this;
}

bool PlayerModel::isPlaying() {
    return state_ == PLAYING;
}

bool PlayerModel::isWaiting() {
    return state_ == WAITING;
}

void PlayerModel::enableInvincible() {
    invincible_ = true;
}

void PlayerModel::disableInvincible() {
    invincible_ = false;
}

void PlayerModel::activateInverseControls() {
    inverseControls_ = true;
}

void PlayerModel::deactivateInverseControls() {
    inverseControls_ = false;
}

bool PlayerModel::isInverseControls() {
    return inverseControls_;
}

void PlayerModel::enableBreakingThroughWalls() {
    breakingThroughWalls_ = !breakingThroughWalls_;
}

void PlayerModel::disableBreakingThroughWalls() {
    breakingThroughWalls_ = false;
}

bool PlayerModel::isCPUPlayer() {
    return false;
}

void PlayerModel::resetPlayer(const engine::Vec2& position) {
    state_ = PLAYING;
    invincible_ = false;
    speed_ = defaultSpeed_;
    // Must precede the next call, which passes its command through whichever replace function is
    // set; one left from a power-up could alter the starting direction.
    changeDirectionReplaceFunction(&Constants::replaceDirectionWithIdentity);
    changeMoveDirectionTo(DIRECTION_STRAIGHT);
    curve_->clearCurve();
    // An index made from the cleared sections must not answer scans of the new curve.
    scanIndex_.invalidate();
    disableBreakingThroughWalls();
    inverseControls_ = false;
    initializeStartSection(position);
}

void PlayerModel::initializeStartSection(const engine::Vec2& position) {
    const engine::Size window = Constants::screenSize();
    // Two separate statements fix the order of the draws, x before y, which a seeded sequence
    // depends on. A window of 800 x 600 gives a target with x from 200 to 399 and y from 150 to
    // 299.
    const float tx = randomFloat(window.width * 0.25f, window.width * 0.5f - 1.0f);
    const float ty = randomFloat(window.height * 0.25f, window.height * 0.5f - 1.0f);
    const engine::Vec2 direction = (engine::Vec2(tx, ty) - position).normalized();
    // The direction is handed over rather than derived from the two points, which lie so close
    // together that rounding would distort it.
    curve_->addSectionAtFront(
        boost::make_shared<Section>(position + direction * 0.005f, position, direction, Section::SOLID));
}

}  // namespace zeltrix
