#pragma once

#include <SDL_render.h>

namespace engine {

// SDL 2.26's software renderer crashes drawing some large textured triangles (a picture of
// 999 x 699 pixels in a 1000 x 700 window, the field at 1920 x 1080), while its rectangle
// copy is sound and faster. Textured triangles that pair up into axis-aligned rectangles
// of one colour, whose texture coordinates meet whole texels, are drawn as copies here.
//
// draw returns false, drawing nothing, when any pair is not such a rectangle; the caller
// then draws the triangles as they are.
class SdlSoftwareQuads {
public:
    static bool draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count);

private:
    struct Copy {
        SDL_Rect source;
        SDL_FRect destination;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color;
    };
    // False when the six vertices are not one such rectangle.
    static bool asCopy(const SDL_Vertex* six, int textureWidth, int textureHeight, Copy& out);
};

}  // namespace engine
