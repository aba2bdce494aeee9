/*
 * Tries to draw a list of textured triangles as rectangle copies, all or nothing. draw cuts the
 * vertices into groups of six, and asCopy turns each group into a source, a destination, a flip
 * and a colour or refuses it. Rendering starts only once every group has been accepted. Nothing is
 * stored between calls, but the texture's colour and alpha modulation are overwritten and end at
 * full white.
 */
#include "platform/sdl/SdlSoftwareQuads.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Measured in the units of the vertex positions, whereas kWholeTexel is a fraction of one texel.
constexpr float kSamePosition = 1e-3f;
constexpr float kWholeTexel = 1e-2f;

bool same(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The texel edge a coordinate names; false when it falls between texels.
bool texel(float coordinate, int size, int& out) {
    // With a size of 256, 0.25 gives exactly 64 and passes; 0.3 gives 76.8, which is 0.2 away from
    // 77 and is refused.
    const float at = coordinate * static_cast<float>(size);
    out = static_cast<int>(std::lround(at));
    return same(at, static_cast<float>(out), kWholeTexel);
}

}  // namespace

// Finds the bounding box of the six vertices, then checks that they fill it as two triangles with
// a straight texture mapping. out is written only after the last check.
bool SdlSoftwareQuads::asCopy(const SDL_Vertex* six, int textureWidth, int textureHeight, Copy& out) {
    float left = six[0].position.x;
    float right = left;
    float top = six[0].position.y;
    float bottom = top;
    for (int i = 1; i < 6; ++i) {
        // A copy has a single colour modulation, so a gradient between corners cannot be
        // expressed.
        if (!sameColor(six[i].color, six[0].color)) {
            return false;
        }
        left = std::min(left, six[i].position.x);
        right = std::max(right, six[i].position.x);
        top = std::min(top, six[i].position.y);
        bottom = std::max(bottom, six[i].position.y);
    }
    // In a box this thin a corner would match both opposite edges, and the tests below could not
    // tell them apart.
    if (right - left <= kSamePosition || bottom - top <= kSamePosition) {
        return false;
    }
    // Every corner on the rectangle, each edge with one texture coordinate along it, and
    // each triangle covering half of it (a corner of each, not three on one edge).
    float uLeft = -1.0f;
    float uRight = -1.0f;
    float vTop = -1.0f;
    float vBottom = -1.0f;
    const auto edgeCoordinate = [](float& edge, float value) {
        // A negative value marks an edge not met yet: the first corner on it sets its coordinate,
        // and later corners have to agree.
        if (edge < 0.0f) {
            edge = value;
        }
        return same(edge, value, 1e-5f);
    };
    for (int i = 0; i < 6; ++i) {
        const SDL_Vertex& v = six[i];
        const bool atLeft = same(v.position.x, left, kSamePosition);
        const bool atTop = same(v.position.y, top, kSamePosition);
        if ((!atLeft && !same(v.position.x, right, kSamePosition)) ||
            (!atTop && !same(v.position.y, bottom, kSamePosition))) {
            return false;
        }
        if (!edgeCoordinate(atLeft ? uLeft : uRight, v.tex_coord.x) ||
            !edgeCoordinate(atTop ? vTop : vBottom, v.tex_coord.y)) {
            return false;
        }
    }
    for (int t = 0; t < 6; t += 3) {
        const SDL_FPoint& a = six[t].position;
        const SDL_FPoint& b = six[t + 1].position;
        const SDL_FPoint& c = six[t + 2].position;
        // The cross product is twice the triangle's area, which equals the whole rectangle when
        // three different corners are used. For 10 by 4 that is 40, while three points along one
        // edge give 0.
        const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        if (!same(area, (right - left) * (bottom - top), 1e-2f * (right - left) * (bottom - top))) {
            return false;
        }
    }
    if (uLeft < 0.0f || uRight < 0.0f || vTop < 0.0f || vBottom < 0.0f) {
        return false;
    }
    int x0 = 0;
    int x1 = 0;
    int y0 = 0;
    int y1 = 0;
    // Ordered by size, since a mirrored picture has its larger coordinate on the left or top and
    // the source needs a positive width and height. The direction goes into the flip instead.
    if (!texel(std::min(uLeft, uRight), textureWidth, x0) ||
        !texel(std::max(uLeft, uRight), textureWidth, x1) ||
        !texel(std::min(vTop, vBottom), textureHeight, y0) ||
        !texel(std::max(vTop, vBottom), textureHeight, y1) || x1 <= x0 || y1 <= y0) {
        return false;
    }
    out.source = {x0, y0, x1 - x0, y1 - y0};
    out.destination = {left, top, right - left, bottom - top};
    int flip = SDL_FLIP_NONE;
    // A u of 1 on the left and 0 on the right copies the full width, mirrored.
    if (uLeft > uRight) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (vTop > vBottom) {
        flip |= SDL_FLIP_VERTICAL;
    }
    out.flip = static_cast<SDL_RendererFlip>(flip);
    out.color = six[0].color;
    return true;
}

bool SdlSoftwareQuads::draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                            int count) {
    int width = 0;
    int height = 0;
    if (texture == nullptr || count <= 0 || count % 6 != 0 ||
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) {
        return false;
    }
    // All groups are converted before the first copy, so a refusal at the last one still leaves
    // nothing drawn.
    std::vector<Copy> copies(static_cast<std::size_t>(count / 6));
    for (int i = 0; i < count; i += 6) {
        if (!asCopy(vertices + i, width, height, copies[static_cast<std::size_t>(i / 6)])) {
            return false;
        }
    }
    for (const Copy& c : copies) {
        SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(texture, c.color.a);
        SDL_RenderCopyExF(renderer, texture, &c.source, &c.destination, 0.0, nullptr, c.flip);
    }
    // Modulation stays with the texture, so without this reset the last rectangle's colour would
    // tint later draws of it.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

}  // namespace engine
