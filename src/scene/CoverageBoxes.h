#pragma once

#include <span>
#include <vector>

namespace zeltrix {

// A rectangle in window pixels; edges may fall between pixels.
struct PixelArea {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};

// Whole pixels [x0, x1) x [y0, y1), each covered to the same share (0..1] by a shape.
struct CoverageBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    float coverage = 0.0f;
};

// The pixels a union of rectangles covers, as few boxes of equal coverage, each pixel in
// one box at most: what an anti-aliasing painter fills, drawn as plain rectangles (a pixel
// half covered gets half the alpha). Parts outside `clip` are left out.
std::vector<CoverageBox> coverageBoxes(std::span<const PixelArea> shape, const PixelArea& clip);

}  // namespace zeltrix
