#pragma once

#include <SDL_render.h>

#include <vector>

namespace engine {

// SDL 2's software renderer interpolates texture coordinates (and colours) in 32-bit
// integers, as products of a texel coordinate and the triangle's doubled area; past about
// 2^31 they overflow and it reads outside the texture, which draws garbage or crashes. That
// happens for a 64-pixel texture on a triangle of some 2000 x 2000 pixels, and for larger
// pictures sooner: in big windows, and wherever a scaled sprite reaches far past the window.
// Splitting such triangles at their edge midpoints, as often as needed, keeps every piece
// well under the limit and draws the same picture: positions, texture coordinates and
// colours are interpolated linearly either way.
class TriangleSplitter {
public:
    // Square pixels per piece for a texture of this size (0 x 0: no texture, colours only):
    // the doubled area times the larger side stays under 2^25, a 64th of the overflow.
    static float maxAreaFor(int textureWidth, int textureHeight);
    // Deep enough for the largest window with the largest texture.
    static constexpr int kMaxDepth = 10;

    // Appends the triangle a, b, c to `out`, split into pieces of at most maxArea each.
    static void append(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float maxArea,
                       std::vector<SDL_Vertex>& out);

    static float area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
};

}  // namespace engine
