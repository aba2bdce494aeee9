#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/engine/Backend.h"

namespace engine {

// A colour across an edge piece of a nine-slice picture, at a distance from the piece's start.
struct ColorStop {
    float at = 0.0f;              // picture pixels along the axis across the stretch
    std::array<float, 4> rgba{};  // levels 0..255, not premultiplied
};

enum class StretchAxis { Horizontal, Vertical };

struct PixelSpan {
    float from = 0.0f;
    float to = 0.0f;
};

// The colours of an edge piece whose texels do not change along its stretch. Across such a
// piece, bilinear sampling of the texture runs in straight lines between neighbouring texel
// centres, so untextured strips given those colours at their edges fill the same pixels
// without sampling a texture (a software rasterizer fills them several times faster).
class StretchedEdge {
public:
    // How far, in levels of alpha and of premultiplied colour, a strip that spans several
    // texels may stray from the texture's own colours.
    static constexpr float kTolerance = 1.0f;

    // The stops from across.from to across.to of the piece whose texels run over `along`
    // (both in picture pixels, the picture's own axes), neighbours in straight lines within
    // kTolerance merged; nullopt when a texel the piece samples differs along the stretch.
    static std::optional<std::vector<ColorStop>> stops(const PicturePixels& picture, StretchAxis stretch,
                                                       PixelSpan along, PixelSpan across);
};

}  // namespace engine
