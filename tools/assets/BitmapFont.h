#pragma once

// "lcd-font": seven-segment digits (plus minus, colon and space) as a text BMFont
// descriptor with one page picture. Unlit segments are kept as a faint ghost, as on a
// real display. Glyphs are white: the game tints the label with the player's colour.

#include <cairo.h>

#include <string>

namespace assets {

inline constexpr const char* kLcdFontFile = "lcd-font.fnt";
inline constexpr const char* kLcdFontPage = "lcd-font.png";

struct LcdFont {
    std::string descriptor;  // the .fnt text
    cairo_surface_t* page;   // owned by the caller
};

// The font for a tier: every metric and the page scale with the factor.
LcdFont makeLcdFont(int scale);

}  // namespace assets
