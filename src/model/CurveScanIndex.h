#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Vec2.h"

namespace zeltrix {

class Curve;
class Section;

// The start points of a curve's sections behind the head, sorted into square buckets and
// kept in step with the curve as it grows, so that a scan visits only the sections whose
// start lies near a point.
//
// The fast intersection test rejects every section whose start is more than 4 units from
// the other section's start; collectNear keeps every section whose start lies within 4.5
// units on both axes (and any whose distance would not be a number), so a scan of its
// result gives exactly the hits of a scan of the whole curve, in the same order.
//
// It relies on the curve's invariant that sections behind the head never change: the copy
// follows additions at the front and is rebuilt when the curve shrank, its tail is another
// object or has moved, or the newest copied section is no longer where it was. After
// anything else that replaces sections (a curve cleared and regrown between two syncs),
// call invalidate(). Main thread only.
class CurveScanIndex {
public:
    void invalidate();
    // Brings the copy up to date with the curve.
    void sync(const Curve& curve);
    // Appends to out, in ascending order, the front indices (head = 0) from firstIndex (at
    // least 1) of the sections whose start may lie within the fast test's reach of point.
    // The copy must be in sync with the curve.
    void collectNear(const engine::Vec2& point, std::size_t firstIndex, std::vector<std::size_t>& out) const;

private:
    void rebuild(const Curve& curve);
    void add(const Section& section);
    std::size_t column(float x) const;
    std::size_t row(float y) const;

    // By position from the tail (0 = tail); the head is not copied.
    std::vector<engine::Vec2> starts_;
    std::vector<const Section*> sections_;
    // Positions from the tail, ascending, per bucket; row-major.
    std::vector<std::vector<std::uint32_t>> buckets_;
    std::vector<std::uint32_t> notANumber_;  // positions whose start is not a number
    std::size_t curveSize_ = 0;
    engine::Vec2 origin_;
    std::size_t columns_ = 0;
    std::size_t rows_ = 0;
};

}  // namespace zeltrix
