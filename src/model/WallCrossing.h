#pragma once

#include "platform/engine/Vec2.h"

namespace zeltrix {

class Section;

// Where a head moving from previousTip to newTip crosses the line of wall (one of
// Constants::fieldBoundaries()), worked out in double precision and then placed exactly on
// the wall's line and clamped to its extent, so that
// SectionCreator::createSectionOnOppositeSide() always recognises the wall. A movement
// parallel to the wall (or no movement) gives newTip's projection onto the wall.
// Exact for axis-parallel walls, which all field walls are.
engine::Vec2 wallCrossingPoint(const engine::Vec2& previousTip, const engine::Vec2& newTip,
                               const Section& wall);
// The same for a head section that touches the wall, taking its segment from end to start
// as the path of the tip.
engine::Vec2 wallCrossingPoint(const Section& head, const Section& wall);

}  // namespace zeltrix
