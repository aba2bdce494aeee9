#pragma once

#include <utility>

#include "model/FieldIndex.h"
#include "platform/engine/Vec2.h"

namespace zeltrix {

class Grid;
class GridFieldInformation;

// Orders power-up cells for the hard CPU player by a score, lower is better:
//   −50 for each free neighbour, +400 for each blocked one, +50 for any other neighbour;
//   −250 for an extra point, −125 for invincibility, +200 for any other kind;
//   plus the distance from the head position to the cell's centre.
// Reads states and kinds under the cell locks. Keeps a reference to the caller's head
// position, which must outlive it; the grid is not owned.
//
// The score reads a grid that the main thread may change at any moment, so two calls may
// score the same cell differently: sort by scores taken once (score()), not with this as a
// comparator, while the grid can change.
class DistanceOrdering {
public:
    using Candidate = std::pair<FieldIndex, const GridFieldInformation*>;

    DistanceOrdering(const engine::Vec2& headPosition, Grid* grid);
    virtual ~DistanceOrdering() = default;

    // True when a scores lower than b.
    bool operator()(const Candidate& a, const Candidate& b) const;
    float score(const Candidate& candidate) const;

private:
    const engine::Vec2& headPosition_;
    Grid* grid_;
};

}  // namespace zeltrix
