#pragma once

// Drawing helpers shared by the picture families: the palette, shapes and soft glows.

#include <cairo.h>

#include <functional>

#include "Art.h"

namespace assets {

struct Rgb {
    double r, g, b;
};

namespace palette {
inline constexpr Rgb kWhite{1.0, 1.0, 1.0};
inline constexpr Rgb kInk{0.05, 0.06, 0.10};  // the dark of the field and button faces
inline constexpr Rgb kGreen{0.0, 1.0, 0.0};
inline constexpr Rgb kMagenta{1.0, 0.0, 1.0};
inline constexpr Rgb kYellow{1.0, 1.0, 0.0};
inline constexpr Rgb kRed{1.0, 0.0, 0.0};
inline constexpr Rgb kCyan{0.15, 0.85, 1.0};
inline constexpr Rgb kOrange{1.0, 0.55, 0.05};
inline constexpr Rgb kViolet{0.6, 0.3, 1.0};
}  // namespace palette

void setColor(cairo_t* cr, Rgb color, double alpha = 1.0);
Rgb mix(Rgb a, Rgb b, double t);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// Blurs a premultiplied ARGB32 surface in place (three box passes, close to a Gaussian
// of the given radius in pixels).
void blurSurface(cairo_surface_t* surface, double radiusPx);

// Draws `shape` into a layer the size of cr's target with cr's transform, blurs it by
// radius units and paints it onto cr with the given opacity.
void paintGlow(cairo_t* cr, const DrawContext& context, double radius, double opacity,
               const std::function<void(cairo_t*)>& shape);

// A copy of an ARGB32 surface multiplied by a colour, as the game's tint does.
cairo_surface_t* tintedCopy(cairo_surface_t* source, Rgb color);

// A stroked arc with an arrowhead at its end; angles in radians in cairo's sense
// (clockwise on screen for increasing angles).
void arcArrow(cairo_t* cr, double cx, double cy, double radius, double from, double to, double width,
              double headSize);

}  // namespace assets
