#pragma once

#include <boost/shared_ptr.hpp>

#include "model/Section.h"
#include "platform/engine/Vec2.h"

namespace zeltrix {

class Curve;

// Decides the type of a curve's next head section, so that solid runs and holes
// alternate at random: once the run of the head's type is longer than the current
// threshold, every new section draws its type anew (HOLE with probability 0.05) and a
// new threshold for that type (15..30 units solid, 5.5..11 hole). The threshold carries
// over between rounds. Also makes the re-entry section of a wall wrap.
//
// Refers to its curve without owning it; the curve must outlive the creator (both belong
// to one player). Draws from the shared random generator.
class SectionCreator {
public:
    // The first threshold is randomFloat(0, 2).
    explicit SectionCreator(Curve& curve);
    virtual ~SectionCreator() = default;

    // Whether the head run is strictly longer than the threshold.
    virtual bool shouldCreateSectionOfNewType() const;
    virtual Section::SectionType generateSectionType();
    // Every type other than SOLID is treated as a hole.
    virtual float generateLengthTillNextSectionType(Section::SectionType type);

    // A zero-length section at start with the given original direction, thickness 3.5.
    virtual boost::shared_ptr<Section> newSectionOfType(const engine::Vec2& start,
                                                        const engine::Vec2& direction,
                                                        Section::SectionType type);
    // Draws the type, then the new threshold for it: exactly two draws, in that order.
    virtual boost::shared_ptr<Section> newSectionOfRandomType(const engine::Vec2& start,
                                                              const engine::Vec2& direction);
    virtual boost::shared_ptr<Section> createHoleSectionAt(const engine::Vec2& point,
                                                           const engine::Vec2& direction);

    // The re-entry section for a head that crossed a wall at hitPoint: from 1.95 to 1.9
    // units inside the opposite wall, at the hit point's coordinate along the wall, so
    // its original direction points into the field. Walls are tried bottom, top, right,
    // left with inclusive tolerant bounds (a corner counts as bottom or top). A hit point
    // that misses every wall by more than 2^-23 gives a zero-length section at (0, 0);
    // computing the point with wallCrossingPoint() (model/WallCrossing.h) avoids that.
    // direction is not used.
    virtual boost::shared_ptr<Section> createSectionOnOppositeSide(const engine::Vec2& hitPoint,
                                                                   const engine::Vec2& direction,
                                                                   Section::SectionType type);

    float getLengthTillNextType() const { return lengthTillNextType_; }

private:
    Curve& curve_;
    float lengthTillNextType_;
};

}  // namespace zeltrix
