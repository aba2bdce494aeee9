#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/Vec2.h"

namespace zeltrix {

// Centre of place `index` in a row of `count` items of size `item` with `gap` between
// them (both in design units, scaled by Constants::aspectRatioScale), centred in a bar of
// size `bar`, in the bar's space.
engine::Vec2 bubbleRowPosition(float item, float gap, unsigned index, unsigned count, engine::Size bar);

}  // namespace zeltrix
