#include "platform/engine/TexelAlignment.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kSlack = 1e-3f;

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
        const float dx = triangles[first].x - triangles[first].u * w;
        const float dy = triangles[first].y - triangles[first].v * h;
        if (!isWhole(dx) || !isWhole(dy)) {
            return false;
        }
        for (std::size_t i = first + 1; i < first + 3; ++i) {
            if (std::abs(triangles[i].x - triangles[i].u * w - dx) > kSlack ||
                std::abs(triangles[i].y - triangles[i].v * h - dy) > kSlack) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine
