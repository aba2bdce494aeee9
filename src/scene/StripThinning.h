#pragma once

#include <vector>

#include "platform/engine/Vec2.h"

namespace zeltrix {

// Leaves out of a triangle strip (pairs of points: left, right, left, right, ...) the pairs
// through which both edges run straight to within `tolerance`: every pair left out lies
// within tolerance of the edges between the pairs kept around it, on both sides. The first
// and the last pair are always kept; a strip of an odd number of points is left as it is. A long curve that
// bends slowly needs far fewer triangles this way; at a quarter of a window pixel the picture does not
// change.
void thinStrip(std::vector<engine::Vec2>& strip, float tolerance);

}  // namespace zeltrix
