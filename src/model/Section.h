#pragma once

#include <array>

#include "model/Rectangle.h"
#include "platform/engine/Vec2.h"

namespace zeltrix {

// One straight piece with a thickness: the rectangle around the segment from end to
// start, not reaching beyond either point. The start is the leading point (the one a
// growing head section moves), so the direction points from end to start.
//
// Held by boost::shared_ptr: a curve, the match logic and the grid share sections.
// Whoever moves start() or end() must call refreshNormalsAndBoundingBox() before the
// section is tested again. A section whose start equals its end has direction and normals
// (0, 0) and all four corners at its start.
class Section {
public:
    enum SectionType : int {
        HOLE = 0,   // a gap: not drawn, not deadly
        SOLID = 1,  // a drawn, deadly piece of curve or wall
    };

    // The original direction is normalised (start - end) unless given; thickness is
    // Constants::curveThickness() unless given.
    Section(const engine::Vec2& start, const engine::Vec2& end, SectionType type);
    Section(const engine::Vec2& start, const engine::Vec2& end, SectionType type, float thickness);
    Section(const engine::Vec2& start, const engine::Vec2& end, const engine::Vec2& direction,
            SectionType type);
    Section(const engine::Vec2& start, const engine::Vec2& end, const engine::Vec2& direction,
            SectionType type, float thickness);
    virtual ~Section() = default;

    virtual engine::Vec2& start() { return start_; }
    virtual engine::Vec2& end() { return end_; }
    // Separating-axis test of the two bounding boxes; the types play no part.
    virtual bool intersectingWithSection(const Section& other) const;
    // False when the two start points are more than 4 units apart, else the exact test.
    // Misses overlaps of long sections (walls) whose starts lie far apart.
    virtual bool fastIntersectingWithSection(const Section& other) const;
    virtual const engine::Vec2& start() const { return start_; }
    virtual const engine::Vec2& end() const { return end_; }
    virtual SectionType type() const { return type_; }
    virtual float getLength() const;
    // Normalised (start - end), computed on every call.
    virtual engine::Vec2 getDirection() const;
    // The unit direction the section was made with; bends turn around a circle fixed by it.
    virtual const engine::Vec2& getOriginalDirection() const { return originalDirection_; }
    // Normals first, then the box.
    virtual void refreshNormalsAndBoundingBox();
    virtual const Rectangle& getBoundingBox() const { return boundingBox_; }
    virtual Rectangle& getBoundingBox() { return boundingBox_; }
    // [0] is the direction turned a quarter counter-clockwise, [1] the opposite one.
    virtual const std::array<engine::Vec2, 2>& getNormals() const { return normals_; }
    virtual void refreshBoundingBox();
    virtual void refreshNormals();

    float getThickness() const { return thickness_; }

private:
    engine::Vec2 start_;
    engine::Vec2 end_;
    engine::Vec2 originalDirection_;
    Rectangle boundingBox_;
    std::array<engine::Vec2, 2> normals_{};
    SectionType type_;
    float thickness_;
};

}  // namespace zeltrix
