/*
 * Shrinks a picture's rectangle to a convex polygon that still covers its visible texels.
 * readPictureOf fetches the pixels, around collects a box about the visible span of each row, and
 * clipped then trims the rectangle against one line per direction, each cut working on the result
 * of the one before. No state is kept between calls.
 */
#include "platform/engine/VisibleOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Keeps the part of a convex polygon where n · p <= limit.
std::vector<Vec2> clipped(const std::vector<Vec2>& polygon, Vec2 n, float limit) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % polygon.size()];
        const float da = n.x * a.x + n.y * a.y - limit;
        const float db = n.x * b.x + n.y * b.y - limit;
        if (da <= 0.0f) {
            out.push_back(a);
        }
        // A crossing needs strictly opposite signs, so a corner lying on the line is kept once and
        // adds no duplicate. With da = -1 and db = 3, t is 0.25, a quarter of the way from a to b.
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) {
            const float t = da / (da - db);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

}  // namespace

std::optional<PicturePixels> readPictureOf(const Texture2D& texture) {
    Backend* backend = texture.getBackend();
    if (backend == nullptr || texture.getPath().empty()) {
        return std::nullopt;
    }
    std::optional<PicturePixels> pixels = backend->readPicture(texture.getPath());
    const Size size = texture.getPixelSize();
    // An outline is measured in texels of the picture, so one taken from a picture of another size
    // would not fit the texture.
    if (pixels && (static_cast<float>(pixels->width) != size.width ||
                   static_cast<float>(pixels->height) != size.height)) {
        return std::nullopt;
    }
    return pixels;
}

std::vector<Vec2> VisibleOutline::around(const PicturePixels& picture, int x0, int y0, int x1, int y1) {
    x0 = std::clamp(x0, 0, picture.width);
    x1 = std::clamp(x1, x0, picture.width);
    y0 = std::clamp(y0, 0, picture.height);
    y1 = std::clamp(y1, y0, picture.height);
    // The first and last visible texel of each row, each grown by a texel on every side:
    // bilinear sampling reads the neighbours of a pixel's nearest texel.
    std::vector<Vec2> points;
    for (int y = y0; y < y1; ++y) {
        int first = -1;
        int last = -1;
        for (int x = x0; x < x1; ++x) {
            if (picture.at(x, y).a != 0) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        if (first < 0) {
            continue;
        }
        // A lone visible texel at (5, 5) gives the box 4 to 7 both ways, unless the rectangle's
        // edge stops it sooner.
        const float top = static_cast<float>(std::max(y0, y - 1));
        const float bottom = static_cast<float>(std::min(y1, y + 2));
        const float left = static_cast<float>(std::max(x0, first - 1));
        const float right = static_cast<float>(std::min(x1, last + 2));
        points.insert(points.end(), {{left, top}, {left, bottom}, {right, top}, {right, bottom}});
    }
    if (points.empty()) {
        return {};
    }
    // The rectangle cut by the tightest line in each of kDirections directions.
    std::vector<Vec2> polygon{{static_cast<float>(x0), static_cast<float>(y0)},
                              {static_cast<float>(x0), static_cast<float>(y1)},
                              {static_cast<float>(x1), static_cast<float>(y1)},
                              {static_cast<float>(x1), static_cast<float>(y0)}};
    for (int k = 0; k < kDirections; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / kDirections;
        const Vec2 n(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
        float limit = -1e30f;
        for (const Vec2& p : points) {
            limit = std::max(limit, n.x * p.x + n.y * p.y);
        }
        // The slack keeps rounding from shaving off the outermost point. One cut through a convex
        // polygon adds at most one corner, hence four plus one per direction.
        polygon = clipped(polygon, n, limit + 1e-3f);
    }
    return polygon;
}

}  // namespace engine
