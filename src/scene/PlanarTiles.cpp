#include "scene/PlanarTiles.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zeltrix {

namespace {

// Edges of area cut at every multiple of step inside it.
std::vector<float> cutsAlong(float from, float to, int step) {
    std::vector<float> out{from};
    for (int at = (static_cast<int>(std::floor(from / static_cast<float>(step))) + 1) * step;
         static_cast<float>(at) < to; at += step) {
        if (static_cast<float>(at) > from) {
            out.push_back(static_cast<float>(at));
        }
    }
    out.push_back(to);
    return out;
}

// Whether a rasterizer that takes each level as level * (1.0f / 255.0f), as SDL hands vertex
// colours to OpenGL, finds the same colour steps along both pairs of opposite edges. Only
// then does Mesa's llvmpipe take the tile's two triangles for one rectangle, which it fills
// several times faster; whole levels on one plane miss it by a rounding about one time in five.
bool stepsMatchAsFloats(const std::array<int, 4>& q) {
    const auto asFloat = [](int level) { return static_cast<float>(level) * (1.0f / 255.0f); };
    const float topLeft = asFloat(q[0]);
    const float topRight = asFloat(q[1]);
    const float bottomLeft = asFloat(q[2]);
    const float bottomRight = asFloat(q[3]);
    return topLeft - topRight == bottomLeft - bottomRight && topLeft - bottomLeft == topRight - bottomRight;
}

// Whole levels at three corners (the fourth follows) near the plane's values at all four:
// the closest of those within a level whose steps match as floats, else the closest.
std::array<int, 4> coplanarLevels(const std::array<double, 4>& plane) {
    std::array<int, 4> best{};
    bool bestPreferred = false;
    double bestError = std::numeric_limits<double>::max();
    constexpr int kReach = 4;  // each corner from one below the floor to two above
    for (int choice = 0; choice < kReach * kReach * kReach; ++choice) {
        std::array<int, 4> q{};
        q[0] = static_cast<int>(std::floor(plane[0])) - 1 + choice % kReach;
        q[1] = static_cast<int>(std::floor(plane[1])) - 1 + choice / kReach % kReach;
        q[2] = static_cast<int>(std::floor(plane[2])) - 1 + choice / (kReach * kReach);
        q[3] = q[1] + q[2] - q[0];
        double error = 0.0;
        for (std::size_t i = 0; i < 4; ++i) {
            error = std::max(error, std::abs(q[i] - plane[i]));
        }
        const bool preferred = error <= 1.0 && stepsMatchAsFloats(q);
        if ((preferred && !bestPreferred) || (preferred == bestPreferred && error < bestError)) {
            best = q;
            bestPreferred = preferred;
            bestError = error;
        }
    }
    return best;
}

std::uint8_t level(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

struct Fit {
    double worst = 0.0;  // how far the tile strays from `levels` inside, in levels
    bool stepsMatch = true;
};

// The tile over area with the plane that best fits the corners, and how well it fits (over a
// 5 x 5 grid of points).
Fit fit(const PixelArea& area, const PlanarTiles::Levels& levels, PlanarTile& out) {
    const std::array<std::array<double, 3>, 4> corner{levels(area.x0, area.y0), levels(area.x1, area.y0),
                                                      levels(area.x0, area.y1), levels(area.x1, area.y1)};
    out.area = area;
    std::array<std::array<int, 4>, 3> quantized{};
    Fit result;
    for (std::size_t c = 0; c < 3; ++c) {
        // Least squares over the corners: the mean, and the mean slope along each side.
        const double mean = (corner[0][c] + corner[1][c] + corner[2][c] + corner[3][c]) / 4.0;
        const double alongX = (corner[1][c] + corner[3][c] - corner[0][c] - corner[2][c]) / 4.0;
        const double alongY = (corner[2][c] + corner[3][c] - corner[0][c] - corner[1][c]) / 4.0;
        quantized[c] = coplanarLevels(
            {mean - alongX - alongY, mean + alongX - alongY, mean - alongX + alongY, mean + alongX + alongY});
        result.stepsMatch = result.stepsMatch && stepsMatchAsFloats(quantized[c]);
        for (std::size_t i = 0; i < 4; ++i) {
            out.rgb[i][c] = level(quantized[c][i]);
        }
    }
    for (int j = 0; j <= 4; ++j) {
        for (int i = 0; i <= 4; ++i) {
            const double sx = i / 4.0;
            const double sy = j / 4.0;
            const std::array<double, 3> want =
                levels(area.x0 + (area.x1 - area.x0) * sx, area.y0 + (area.y1 - area.y0) * sy);
            for (std::size_t c = 0; c < 3; ++c) {
                const std::array<int, 4>& q = quantized[c];
                const double have = q[0] + (q[1] - q[0]) * sx + (q[2] - q[0]) * sy;
                result.worst = std::max(result.worst, std::abs(have - want[c]));
            }
        }
    }
    return result;
}

void refine(const PixelArea& area, int step, const PlanarTiles::Levels& levels,
            std::vector<PlanarTile>& out) {
    PlanarTile tile;
    const Fit fitted = fit(area, levels, tile);
    if ((fitted.worst <= PlanarTiles::kTolerance && fitted.stepsMatch) || step <= PlanarTiles::kSmallest) {
        out.push_back(tile);
        return;
    }
    const int half = step / 2;
    const std::vector<float> xs = cutsAlong(area.x0, area.x1, half);
    const std::vector<float> ys = cutsAlong(area.y0, area.y1, half);
    if (xs.size() == 2 && ys.size() == 2) {
        refine(area, half, levels, out);  // no grid line of the finer grid crosses it
        return;
    }
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            refine({xs[i], ys[j], xs[i + 1], ys[j + 1]}, half, levels, out);
        }
    }
}

}  // namespace

std::vector<PlanarTile> PlanarTiles::cover(const PixelArea& area, const Levels& levels) {
    std::vector<PlanarTile> out;
    if (!(area.x1 > area.x0) || !(area.y1 > area.y0)) {
        return out;
    }
    const std::vector<float> xs = cutsAlong(area.x0, area.x1, kGrid);
    const std::vector<float> ys = cutsAlong(area.y0, area.y1, kGrid);
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            refine({xs[i], ys[j], xs[i + 1], ys[j + 1]}, kGrid, levels, out);
        }
    }
    return out;
}

}  // namespace zeltrix
