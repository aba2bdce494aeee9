#pragma once

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "model/Section.h"
#include "model/SharedEnums.h"
#include "platform/engine/Vec2.h"

namespace zeltrix {

class Curve;
class SectionCreator;

// Grows a curve at its head, one frame at a time: straight on, or along a circle of the
// curve radius whose centre is fixed by the head section's original direction. A head
// longer than 2 units gets a new zero-length section in front of it, typed by the section
// creator, whose original direction is the heading at the tip: the tangent of the circle
// after a bend, so that a held turn follows a circle of the curve radius. Shares the curve
// with its player and owns its section creator. Every operation requires a non-empty
// curve.
class CurveManipulator {
public:
    // Makes its own SectionCreator on the curve.
    CurveManipulator(const boost::shared_ptr<Curve>& curve, float radius);
    CurveManipulator(const boost::shared_ptr<Curve>& curve, float radius,
                     const boost::shared_ptr<SectionCreator>& creator);
    virtual ~CurveManipulator() = default;

    // The per-frame step: distance is speed times elapsed seconds. DIRECTION_STRAIGHT
    // moves on along the head's direction (its original direction while it has no length),
    // DIRECTION_LEFT turns counter-clockwise, any other value clockwise.
    virtual void expandHeadSectionInDirection(Direction direction, float distance);
    // A zero-length section at the head's tip. Its original direction is the heading the
    // last step left at the tip, or the head's direction if the head was not grown here.
    virtual void startNewSectionAtHead();
    // The wall wrap: a zero-length hole and then a 1-unit head just inside the wall
    // opposite hitPoint, pointing the way the head moved. hitPoint must lie on a wall
    // (see model/WallCrossing.h), else the new head lies at (0, 0).
    virtual void createSectionOnOppositeSide(const engine::Vec2& hitPoint);
    // Where section's start moves when it turns by distance; section is not changed.
    virtual engine::Vec2 bendMoveDirectionOnCircle(const Section& section, float distance, bool left) const;

    engine::Vec2 currentMoveDirection() const;
    // Whether the head is longer than 2 units.
    bool currentHeadSectionReachedThreshold() const;

    float getRadius() const { return radius_; }
    const boost::shared_ptr<Curve>& getCurve() const { return curve_; }
    const boost::shared_ptr<SectionCreator>& getSectionCreator() const { return creator_; }

private:
    // The point on section's circle and the signed angle (radians) turned to reach it.
    engine::Vec2 bendPoint(const Section& section, float distance, bool left, float& radians) const;
    void recordHeading(const boost::shared_ptr<Section>& head, const engine::Vec2& heading);

    boost::shared_ptr<Curve> curve_;
    boost::shared_ptr<SectionCreator> creator_;
    float radius_;
    // The tip's heading after the last step, valid while headingOwner_ is the head.
    boost::weak_ptr<Section> headingOwner_;
    engine::Vec2 heading_;
};

}  // namespace zeltrix
