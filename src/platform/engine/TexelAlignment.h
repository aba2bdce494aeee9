#pragma once

#include <span>

#include "platform/engine/Backend.h"

namespace engine {

// Whether every triangle places a texture's texels one on one onto whole window pixels: each
// a translation by whole pixels of its own, nothing scaled or turned. Sampling the nearest
// texel then gives the very same colours as filtering, at a fraction of a software
// renderer's cost. The triangles of one batch may each have their own translation, as the
// pieces of a nine-slice or the glyphs of a label do.
bool placesTexelsOnPixels(std::span<const Vertex> triangles, int textureWidth, int textureHeight);

}  // namespace engine
