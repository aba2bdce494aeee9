#pragma once

// The pictures the game loads, each drawn by a function in small-tier units (one unit is
// one pixel of the small tier). Rendering a picture for a tier scales the drawing by the
// tier's factor, so every tier holds the same composition at 1 x, 2 x and 4 x and every
// sprite-sheet cell lands on the same rectangle times the factor.

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assets {

class Fonts;

struct DrawContext {
    int scale;  // pixels per small-tier unit
    const Fonts& fonts;
};

using DrawFunction = std::function<void(cairo_t*, const DrawContext&)>;

struct PictureDrawing {
    std::string name;
    int width;  // small-tier pixels
    int height;
    bool tintable;  // the game multiplies it by a player colour, so it is drawn white or grey
    DrawFunction draw;
};

void addFieldArt(std::vector<PictureDrawing>& out);
void addControllerArt(std::vector<PictureDrawing>& out);
void addPowerUpArt(std::vector<PictureDrawing>& out);
void addButtonArt(std::vector<PictureDrawing>& out);
void addRoundButtonArt(std::vector<PictureDrawing>& out);
void addLogoArt(std::vector<PictureDrawing>& out);
void addBubbleArt(std::vector<PictureDrawing>& out);

std::vector<PictureDrawing> allPictures();

// A new ARGB32 surface of the picture at the context's scale; the caller destroys it.
cairo_surface_t* renderPicture(const PictureDrawing& picture, const DrawContext& context);

}  // namespace assets
