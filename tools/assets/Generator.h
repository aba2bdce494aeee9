#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Fonts.h"

namespace assets {

struct Tier {
    const char* name;
    int scale;
};

inline constexpr Tier kTiers[] = {{"small", 1}, {"medium", 2}, {"high", 4}};

// Writes every picture, the bitmap font, links to the TrueType fonts and the sounds into
// out/<tier>/ for all three tiers; a file the same as the one of its name in an earlier
// tier is a relative link to that one. Throws std::runtime_error on any failure.
void generateResources(const std::filesystem::path& out, const Fonts& fonts);

// One labelled page of every picture of a tier; tintable pictures are shown as drawn and
// tinted with a player colour.
void writeContactSheet(const std::filesystem::path& file, const Tier& tier, const Fonts& fonts);

// The desktop id the icons are named after, and the edge lengths they are drawn at.
inline constexpr const char* kAppId = "com.brondel.zeltrix";
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Writes out/hicolor/<N>x<N>/apps/<kAppId>.png for every icon size and
// out/hicolor/scalable/apps/<kAppId>.svg. Throws std::runtime_error on any failure.
void writeAppIcons(const std::filesystem::path& out);
// The icon at size x size pixels as one PNG file (the window's own icon).
void writeAppIcon(const std::filesystem::path& file, int size);
// The window icon's file in every tier, drawn at 64 pixels times the tier's scale.
inline constexpr const char* kWindowIconFile = "window-icon.png";

// Fails with the path when cairo could not write a PNG.
void writePng(cairo_surface_t* surface, const std::filesystem::path& file);

}  // namespace assets
