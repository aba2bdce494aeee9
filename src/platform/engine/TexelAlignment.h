#pragma once

#include <cstdint>
#include <span>

#include "platform/engine/Backend.h"

namespace engine {

// Whether every triangle places a texture's texels one on one onto whole window pixels: each
// a translation by whole pixels of its own, nothing scaled or turned. Sampling the nearest
// texel then gives the very same colours as filtering, at a fraction of a software
// renderer's cost. The triangles of one batch may each have their own translation, as the
// pieces of a nine-slice or the glyphs of a label do.
bool placesTexelsOnPixels(std::span<const Vertex> triangles, int textureWidth, int textureHeight);

// The most window pixels one texel covers along either of the picture's axes, over all the
// triangles, however they are turned; infinity for a triangle without area in the picture.
float largestTexelSpan(std::span<const Vertex> triangles, int textureWidth, int textureHeight);

// The largest difference in levels between two texels side by side or one above the other,
// in any channel, the colours premultiplied by their alpha (as they show when blended).
// Filtering mixes the four texels around a point, which lie within twice that of each
// other, so for a picture of small steps the nearest texel shows the same within that bound.
// `rgba` holds rows of width texels of 4 bytes, `pitch` bytes apart. The scan stops at the
// first step above `stopAbove`, which it returns.
int largestNeighbourStep(const std::uint8_t* rgba, int width, int height, int pitch, int stopAbove = 255);

}  // namespace engine
