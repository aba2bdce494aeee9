/*
 * Measures how triangles map a texture onto the window and how sharply a picture's texels differ,
 * as grounds for choosing nearest or filtered sampling. The functions keep no state and do not
 * call one another. The two that take triangles read the vertices in threes, ignore an incomplete
 * last group, and scale u and v by the texture size to work in texels.
 */
#include "platform/engine/TexelAlignment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

constexpr float kSlack = 1e-3f;

// The slack absorbs float rounding, such as that of multiplying u back by the texture width.
bool isWhole(float value) {
    return std::abs(value - std::round(value)) <= kSlack;
}

}  // namespace

bool placesTexelsOnPixels(std::span<const Vertex> triangles, int textureWidth, int textureHeight) {
    if (triangles.size() < 3 || textureWidth <= 0 || textureHeight <= 0) {
        return false;
    }
    const auto w = static_cast<float>(textureWidth);
    const auto h = static_cast<float>(textureHeight);
    for (std::size_t first = 0; first + 2 < triangles.size(); first += 3) {
        // The shift from texel to pixel: x 110 with u 0.25 in a texture 40 wide is texel 10, so dx
        // is 100.
        const float dx = triangles[first].x - triangles[first].u * w;
        const float dy = triangles[first].y - triangles[first].v * h;
        if (!isWhole(dx) || !isWhole(dy)) {
            return false;
        }
        for (std::size_t i = first + 1; i < first + 3; ++i) {
            // Three corners fix an affine map, so equal shifts at all three mean a pure
            // translation. With dx 100, a corner at x 130 and u 0.5 has shift 110, which shows
            // scaling.
            if (std::abs(triangles[i].x - triangles[i].u * w - dx) > kSlack ||
                std::abs(triangles[i].y - triangles[i].v * h - dy) > kSlack) {
                return false;
            }
        }
    }
    return true;
}

float largestTexelSpan(std::span<const Vertex> triangles, int textureWidth, int textureHeight) {
    const auto w = static_cast<float>(textureWidth);
    const auto h = static_cast<float>(textureHeight);
    float largest = 0.0f;
    for (std::size_t first = 0; first + 2 < triangles.size(); first += 3) {
        const Vertex& a = triangles[first];
        const Vertex& b = triangles[first + 1];
        const Vertex& c = triangles[first + 2];
        // Texel offsets (du, dv) of two edges and the pixel offsets they map to.
        const float du1 = (b.u - a.u) * w;
        const float dv1 = (b.v - a.v) * h;
        const float du2 = (c.u - a.u) * w;
        const float dv2 = (c.v - a.v) * h;
        const float det = du1 * dv2 - du2 * dv1;
        // Without area in the texture the map cannot be solved, and one such triangle decides the
        // result. A negative determinant is only a mirrored picture and passes.
        if (std::abs(det) < 1e-6f) {
            return std::numeric_limits<float>::infinity();
        }
        const float dx1 = b.x - a.x;
        const float dy1 = b.y - a.y;
        const float dx2 = c.x - a.x;
        const float dy2 = c.y - a.y;
        // Pixels per texel step along u and along v: the columns of the map's matrix.
        const float xu = (dx1 * dv2 - dx2 * dv1) / det;
        const float yu = (dy1 * dv2 - dy2 * dv1) / det;
        const float xv = (dx2 * du1 - dx1 * du2) / det;
        const float yv = (dy2 * du1 - dy1 * du2) / det;
        // Column lengths do not depend on rotation. Texel edges (10, 0) and (0, 10) drawn as (20,
        // 0) and (0, 10) give 2 along u and 1 along v, so 2 counts. With no triangles the result
        // stays 0.
        largest = std::max({largest, std::hypot(xu, yu), std::hypot(xv, yv)});
    }
    return largest;
}

// Looking only right and down visits each neighbouring pair once. A single texel has no pair and
// gives 0.
int largestNeighbourStep(const std::uint8_t* rgba, int width, int height, int pitch, int stopAbove) {
    const auto premultiplied = [&](int x, int y) {
        const std::uint8_t* p =
            rgba + static_cast<std::ptrdiff_t>(y) * pitch + static_cast<std::ptrdiff_t>(x) * 4;
        const int alpha = p[3];
        // Integer division rounds down: 200 at alpha 128 becomes 100. Colours under alpha 0 become
        // 0, so hidden differences do not count.
        return std::array<int, 4>{p[0] * alpha / 255, p[1] * alpha / 255, p[2] * alpha / 255, alpha};
    };
    const auto step = [](const std::array<int, 4>& a, const std::array<int, 4>& b) {
        int largest = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            largest = std::max(largest, std::abs(a[i] - b[i]));
        }
        return largest;
    };
    int largest = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array<int, 4> here = premultiplied(x, y);
            if (x + 1 < width) {
                largest = std::max(largest, step(here, premultiplied(x + 1, y)));
            }
            if (y + 1 < height) {
                largest = std::max(largest, step(here, premultiplied(x, y + 1)));
            }
            // An early return is a step above the limit, not necessarily the picture's largest.
            // With the limit at 255 the scan runs to the end.
            if (largest > stopAbove) {
                return largest;
            }
        }
    }
    return largest;
}

}  // namespace engine
