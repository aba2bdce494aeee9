/*
 * Finds two font files on disk, turns them into cairo faces through FreeType, and lays out text as
 * a path centred on a point. The faces share one FreeType library, and each FreeType face is tied
 * to the cairo face that draws with it. The text function leaves its outlines in the current path,
 * so the caller picks the colour and then fills or strokes.
 */
#include "Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <stdexcept>

namespace assets {

namespace {

constexpr const char* kRoundedName = "Comfortaa-Bold.ttf";
constexpr const char* kSansName = "DejaVuSans.ttf";

std::filesystem::path findFont(const std::filesystem::path& directory, const char* name) {
    const std::array<std::filesystem::path, 3> candidates = {directory / name, directory / "comfortaa" / name,
                                                             directory / "dejavu" / name};
    for (const auto& candidate : candidates) {
        if (std::filesystem::is_regular_file(candidate)) {
            return candidate;
        }
    }
    throw std::runtime_error(std::string("font file ") + name + " not found in " + directory.string() +
                             " (install fonts-comfortaa and fonts-dejavu-core, or pass --fonts-from DIR)");
}

FT_Library library() {
    // Never freed: cairo keeps faces in its font cache until the process ends.
    static FT_Library instance = [] {
        FT_Library lib = nullptr;
        // A throw here leaves the static uninitialised, so the next call tries again.
        if (FT_Init_FreeType(&lib) != 0) {
            throw std::runtime_error("FreeType could not be initialised");
        }
        return lib;
    }();
    return instance;
}

cairo_font_face_t* loadFace(const std::filesystem::path& file) {
    FT_Face face = nullptr;
    if (FT_New_Face(library(), file.c_str(), 0, &face) != 0) {
        throw std::runtime_error("cannot read font file " + file.string());
    }
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    static cairo_user_data_key_t key;
    // The FreeType face has to outlive every use cairo makes of it, so it is freed when cairo
    // releases the font face. The key is static because cairo identifies the entry by its address.
    cairo_font_face_set_user_data(cairoFace, &key, face,
                                  [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    return cairoFace;
}

}  // namespace

Fonts::Fonts(const std::filesystem::path& directory)
    : roundedFile_(findFont(directory, kRoundedName)), sansFile_(findFont(directory, kSansName)) {
    // Both paths are resolved by now, so a missing file throws before the first face is loaded.
    rounded_ = loadFace(roundedFile_);
    sans_ = loadFace(sansFile_);
}

Fonts::~Fonts() {
    cairo_font_face_destroy(rounded_);
    cairo_font_face_destroy(sans_);
}

void centeredTextPath(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text, double cx,
                      double cy, double letterSpacing) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    // Unhinted outlines scale exactly, so every tier shows the same lettering.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // Seven letters have six gaps: a spacing of 3 adds 18 to the ink width.
    const double spacingTotal = letterSpacing * static_cast<double>(text.empty() ? 0 : text.size() - 1);
    const double x = cx - (extents.width + spacingTotal) / 2 - extents.x_bearing;
    // y is the baseline, and y_bearing is negative for ink above it. With y_bearing -20, height 20
    // and cy 50, y is 60 and the ink covers 40 to 60.
    const double y = cy - extents.y_bearing - extents.height / 2;
    if (letterSpacing == 0.0) {
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, text.c_str());
        return;
    }
    // Each byte is drawn as one glyph, so spaced text has to be ASCII.
    double pen = x;
    for (char c : text) {
        const char glyph[2] = {c, '\0'};
        cairo_move_to(cr, pen, y);
        cairo_text_path(cr, glyph);
        cairo_text_extents_t one;
        cairo_text_extents(cr, glyph, &one);
        pen += one.x_advance + letterSpacing;
    }
}

}  // namespace assets
