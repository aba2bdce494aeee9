/*
 * Cuts a triangle into four half-size ones until each piece is small enough or the depth limit is
 * reached. append() starts the recursion at depth 0 and the pieces land in the caller's vector as
 * plain vertex triples, behind what is already there. The caller gets the area limit from
 * maxAreaFor().
 */
#include "platform/sdl/TriangleSplitter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rounds halves up in int arithmetic, so nothing wraps: 0 and 255 give 256 / 2 = 128.
Uint8 middle(Uint8 p, Uint8 q) {
    return static_cast<Uint8>((p + q + 1) / 2);
}

// The same for (p, q) and (q, p), so that two triangles sharing an edge split it at the
// same point and leave no gap.
SDL_Vertex midpoint(const SDL_Vertex& p, const SDL_Vertex& q) {
    return SDL_Vertex{{(p.position.x + q.position.x) * 0.5f, (p.position.y + q.position.y) * 0.5f},
                      {middle(p.color.r, q.color.r), middle(p.color.g, q.color.g),
                       middle(p.color.b, q.color.b), middle(p.color.a, q.color.a)},
                      {(p.tex_coord.x + q.tex_coord.x) * 0.5f, (p.tex_coord.y + q.tex_coord.y) * 0.5f}};
}

void split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float maxArea, int depth,
           std::vector<SDL_Vertex>& out) {
    // The depth limit wins over the area: a piece at kMaxDepth goes out whatever its size. Each
    // level quarters the area, so 2,000,000 square pixels against a limit of 65,536 pass 500,000
    // and 125,000 and stop at 31,250, as 64 pieces.
    if (depth >= TriangleSplitter::kMaxDepth || TriangleSplitter::area(a, b, c) <= maxArea) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    const SDL_Vertex ab = midpoint(a, b);
    const SDL_Vertex bc = midpoint(b, c);
    const SDL_Vertex ca = midpoint(c, a);
    // Three corner pieces, then the middle one; all four keep the winding of a, b, c.
    split(a, ab, ca, maxArea, depth + 1, out);
    split(ab, b, bc, maxArea, depth + 1, out);
    split(ca, bc, c, maxArea, depth + 1, out);
    split(ab, bc, ca, maxArea, depth + 1, out);
}

}  // namespace

float TriangleSplitter::area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const float cross = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                        (c.position.x - a.position.x) * (b.position.y - a.position.y);
    return std::fabs(cross) * 0.5f;
}

float TriangleSplitter::maxAreaFor(int textureWidth, int textureHeight) {
    // Colours run 0..255 as texel coordinates do on a 256-pixel texture.
    const int side = std::max({256, textureWidth, textureHeight});
    // A 64 x 64 texture counts as 256 and gives 65,536; a side of 1024 gives 16,384.
    return static_cast<float>(1 << 24) / static_cast<float>(side);
}

void TriangleSplitter::append(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float maxArea,
                              std::vector<SDL_Vertex>& out) {
    split(a, b, c, maxArea, 0, out);
}

}  // namespace engine
