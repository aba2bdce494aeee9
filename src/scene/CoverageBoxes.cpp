/*
 * Turns a union of rectangles with fractional edges into whole-pixel boxes, each with one coverage
 * value. coverageBoxes clips the rectangles, cuts both axes around the pixels their edges fall in,
 * samples one pixel per grid cell and merges equal neighbours into runs along a row. When a row
 * repeats the runs of the row above, the boxes of that row are stretched down instead of new ones
 * being added.
 */
#include "scene/CoverageBoxes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace zeltrix {

namespace {

PixelArea intersection(const PixelArea& a, const PixelArea& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Disjoint rectangles intersect to one whose x1 lies below x0 or y1 below y0, which counts as
// empty here. The negated comparisons also make a NaN edge empty.
bool empty(const PixelArea& a) {
    return !(a.x1 > a.x0) || !(a.y1 > a.y0);
}

// Both edges of the pixel column (or row) an edge falls in: between two neighbouring cuts
// either no edge crosses any pixel, or the strip is one pixel wide.
std::vector<int> cuts(std::span<const PixelArea> shape, bool vertical) {
    std::vector<int> out;
    for (const PixelArea& a : shape) {
        for (const float edge : vertical ? std::array{a.x0, a.x1} : std::array{a.y0, a.y1}) {
            // An edge at 2.5 gives the cuts 2 and 3, which isolates pixel 2. An edge at exactly 4
            // gives 4 and 5; the merging in coverageBoxes joins such a split again where the
            // coverage is equal.
            const int first = static_cast<int>(std::floor(edge));
            out.push_back(first);
            out.push_back(first + 1);
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The area of the union of the pieces, all within one pixel.
float unionArea(std::vector<PixelArea>& pieces) {
    std::vector<float> xs;
    for (const PixelArea& p : pieces) {
        xs.push_back(p.x0);
        xs.push_back(p.x1);
    }
    std::sort(xs.begin(), xs.end());
    float area = 0.0f;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const float left = xs[i];
        const float right = xs[i + 1];
        if (!(right > left)) {
            continue;
        }
        std::vector<std::pair<float, float>> spans;
        for (const PixelArea& p : pieces) {
            if (p.x0 <= left && p.x1 >= right) {
                spans.emplace_back(p.y0, p.y1);
            }
        }
        std::sort(spans.begin(), spans.end());
        float covered = 0.0f;
        float reach = -1e30f;
        for (const auto& [top, bottom] : spans) {
            // Spans are sorted by top, so only the part past `reach` is new: (0, 0.5) followed by
            // (0.25, 0.75) adds 0.5 and then 0.25, not 1.0.
            const float from = std::max(top, reach);
            if (bottom > from) {
                covered += bottom - from;
            }
            reach = std::max(reach, bottom);
        }
        area += covered * (right - left);
    }
    return area;
}

float coverageOfPixel(std::span<const PixelArea> shape, int x, int y) {
    const PixelArea pixel{static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + 1),
                          static_cast<float>(y + 1)};
    std::vector<PixelArea> pieces;
    for (const PixelArea& a : shape) {
        const PixelArea piece = intersection(a, pixel);
        if (!empty(piece)) {
            pieces.push_back(piece);
        }
    }
    // Rounding in the sums could carry a full pixel just past 1.
    return pieces.empty() ? 0.0f : std::min(1.0f, unionArea(pieces));
}

struct Run {
    int x0;
    int x1;
    float coverage;
    bool operator==(const Run&) const = default;
};

}  // namespace

std::vector<CoverageBox> coverageBoxes(std::span<const PixelArea> shape, const PixelArea& clip) {
    std::vector<PixelArea> clipped;
    for (const PixelArea& a : shape) {
        const PixelArea piece = intersection(a, clip);
        if (!empty(piece)) {
            clipped.push_back(piece);
        }
    }
    std::vector<CoverageBox> boxes;
    if (clipped.empty()) {
        return boxes;
    }
    const std::vector<int> xs = cuts(clipped, true);
    const std::vector<int> ys = cuts(clipped, false);
    std::vector<Run> previous;
    std::vector<std::size_t> open;  // the box each run of the row above continues
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        std::vector<Run> row;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            // No edge crosses a cell wider or higher than one pixel, so its first pixel speaks for
            // the whole cell.
            const float coverage = coverageOfPixel(clipped, xs[i], ys[j]);
            if (coverage <= 0.0f) {
                continue;
            }
            if (!row.empty() && row.back().x1 == xs[i] && row.back().coverage == coverage) {
                row.back().x1 = xs[i + 1];
            } else {
                row.push_back({xs[i], xs[i + 1], coverage});
            }
        }
        // `open` runs parallel to `previous`, so equal rows stretch matching boxes. An empty row
        // empties both, which keeps boxes from growing across a gap.
        if (row == previous && !row.empty() && boxes[open.front()].y1 == ys[j]) {
            for (const std::size_t box : open) {
                boxes[box].y1 = ys[j + 1];
            }
            continue;
        }
        open.clear();
        for (const Run& run : row) {
            open.push_back(boxes.size());
            boxes.push_back({run.x0, ys[j], run.x1, ys[j + 1], run.coverage});
        }
        previous = std::move(row);
    }
    return boxes;
}

}  // namespace zeltrix
