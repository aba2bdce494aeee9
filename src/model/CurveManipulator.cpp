#include "model/CurveManipulator.h"

#include <numbers>

#include "model/Curve.h"
#include "model/SectionCreator.h"

namespace zeltrix {

namespace {

constexpr float kSectionLengthThreshold = 2.0f;
constexpr double kRadiansPerDegree = 0.017453292519943295;

}  // namespace

CurveManipulator::CurveManipulator(const boost::shared_ptr<Curve>& curve, float radius)
    : CurveManipulator(curve, radius, boost::shared_ptr<SectionCreator>(new SectionCreator(*curve))) {}

CurveManipulator::CurveManipulator(const boost::shared_ptr<Curve>& curve, float radius,
                                   const boost::shared_ptr<SectionCreator>& creator)
    : curve_(curve), creator_(creator), radius_(radius) {}

void CurveManipulator::expandHeadSectionInDirection(Direction direction, float distance) {
    // Taken first: a freshly started head has no direction of its own. A head that is
    // still zero-length (grown by 0 after its start) goes on along its original direction
    // instead of standing still.
    const Section& oldHead = curve_->getHead();
    engine::Vec2 d0 = oldHead.getDirection();
    if (d0 == engine::Vec2::zero()) {
        d0 = oldHead.getOriginalDirection();
    }
    if (currentHeadSectionReachedThreshold()) {
        startNewSectionAtHead();
    }
    const boost::shared_ptr<Section> headPtr = curve_->getPtrHead();
    Section& head = *headPtr;
    if (direction == DIRECTION_STRAIGHT) {
        head.start() = head.start() + d0 * distance;
        recordHeading(headPtr, d0);
    } else {
        float radians = 0.0f;
        head.start() = bendPoint(head, distance, direction == DIRECTION_LEFT, radians);
        recordHeading(headPtr, head.getOriginalDirection().rotatedAround(engine::Vec2::zero(), radians));
    }
    head.refreshNormalsAndBoundingBox();
}

void CurveManipulator::recordHeading(const boost::shared_ptr<Section>& head, const engine::Vec2& heading) {
    headingOwner_ = head;
    heading_ = heading.normalized();
}

void CurveManipulator::startNewSectionAtHead() {
    const Section& head = curve_->getHead();
    // The head's own direction is its chord, which after a bend lags the tip's heading by
    // half the arc; starting the next circle from it would halve the rate of turning.
    const bool headingKnown =
        headingOwner_.lock() == curve_->getPtrHead() && heading_ != engine::Vec2::zero();
    const engine::Vec2 direction = headingKnown ? heading_ : head.getDirection();
    const boost::shared_ptr<Section> next =
        creator_->shouldCreateSectionOfNewType()
            ? creator_->newSectionOfRandomType(head.start(), direction)
            : creator_->newSectionOfType(head.start(), direction, head.type());
    curve_->addSectionAtFront(next);
}

void CurveManipulator::createSectionOnOppositeSide(const engine::Vec2& hitPoint) {
    const Section& head = curve_->getHead();
    const engine::Vec2 d = head.getDirection();
    const boost::shared_ptr<Section> reentry =
        creator_->createSectionOnOppositeSide(hitPoint, d, head.type());
    // 1 unit long along the way the head moved; its original direction stays the
    // creator's, perpendicular to the entry wall.
    reentry->start() = reentry->end() + d;
    reentry->refreshNormalsAndBoundingBox();
    // The zero-length hole tells the renderer and the run count that the line breaks here.
    curve_->addSectionAtFront(creator_->createHoleSectionAt(reentry->end(), d));
    curve_->addSectionAtFront(reentry);
    recordHeading(reentry, d);
}

engine::Vec2 CurveManipulator::bendMoveDirectionOnCircle(const Section& section, float distance,
                                                         bool left) const {
    float radians = 0.0f;
    return bendPoint(section, distance, left, radians);
}

engine::Vec2 CurveManipulator::bendPoint(const Section& section, float distance, bool left,
                                         float& radians) const {
    const engine::Vec2& o = section.getOriginalDirection();
    const engine::Vec2 n = engine::Vec2(-o.y, o.x).normalized();
    const float s = left ? 1.0f : -1.0f;
    const float r = radius_;
    const engine::Vec2 toCentre = n * (r * s);
    const float length = section.getLength();
    const float circumference = static_cast<float>(2.0 * static_cast<double>(r) * std::numbers::pi);
    const float degrees = s * 360.0f * ((length + distance) / circumference);
    radians = static_cast<float>(static_cast<double>(degrees) * kRadiansPerDegree);
    return section.end() + toCentre + (-toCentre).rotatedAround(engine::Vec2::zero(), radians);
}

engine::Vec2 CurveManipulator::currentMoveDirection() const {
    return curve_->getHead().getDirection();
}

bool CurveManipulator::currentHeadSectionReachedThreshold() const {
    return curve_->getHead().getLength() > kSectionLengthThreshold;
}

}  // namespace zeltrix
