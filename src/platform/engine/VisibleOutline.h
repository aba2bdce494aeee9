#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Vec2.h"

namespace engine {

// A texture's picture as the texture was loaded from it; nullopt when the backend gives no
// pixels or the file no longer matches the texture's size.
std::optional<PicturePixels> readPictureOf(const Texture2D& texture);

// A convex polygon around the texels of a rectangle of a picture that are not fully
// transparent, wide enough that every pixel bilinear sampling could colour lies inside:
// drawing a sprite through it instead of its whole rectangle fills fewer pixels and shows
// the same. At most kCorners corners, in picture pixels (y down), counter-clockwise on screen.
class VisibleOutline {
public:
    static constexpr int kDirections = 16;
    static constexpr int kCorners = kDirections + 4;

    // Empty when every texel of the rectangle (x0, y0) .. (x1, y1) is transparent.
    static std::vector<Vec2> around(const PicturePixels& picture, int x0, int y0, int x1, int y1);
};

}  // namespace engine
