#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/Vec2.h"

namespace zeltrix {

class Curve;
class Section;

// A compact copy of the start points of a curve's sections behind the head, kept in step
// with the curve as it grows, so that a scan can pass over sections whose start lies far
// from a point without touching them.
//
// The fast intersection test rejects every section whose start is more than 4 units from
// the other section's start; collectNear keeps every section whose start lies within 4.5
// units on both axes (and any with a coordinate that is not a number), so a scan of its
// result gives exactly the hits of a scan of the whole curve, in the same order.
//
// It relies on the curve's invariant that sections behind the head never change: the copy
// follows additions at the front and is rebuilt when the curve shrank, its tail is another
// object or has moved, or the newest copied section is no longer where it was. After
// anything else that replaces sections (a curve cleared and regrown between two syncs),
// call invalidate().
// Main thread only.
class CurveScanIndex {
public:
    void invalidate();
    // Brings the copy up to date with the curve.
    void sync(const Curve& curve);
    // Appends to out the front indices (head = 0), from firstIndex (at least 1) towards the
    // tail, of the sections whose start may lie within the fast test's reach of point. The
    // copy must be in sync with the curve.
    void collectNear(const engine::Vec2& point, std::size_t firstIndex, std::vector<std::size_t>& out) const;

private:
    void rebuild(const Curve& curve);

    // By position from the tail (0 = tail); the head is not copied.
    std::vector<float> xs_;
    std::vector<float> ys_;
    std::vector<const Section*> sections_;
    std::vector<std::size_t> notANumber_;  // positions whose start is not a number
    std::size_t curveSize_ = 0;
};

}  // namespace zeltrix
