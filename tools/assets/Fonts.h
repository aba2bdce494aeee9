#pragma once

// The two TrueType faces the pictures are lettered with, loaded through FreeType so the
// text looks the same as the game's own labels (which use copies of the same files).

#include <cairo.h>

#include <filesystem>
#include <string>

namespace assets {

class Fonts {
public:
    // Looks for the font files in `directory`, then in its "comfortaa" and "dejavu"
    // subfolders. Throws std::runtime_error naming the missing file.
    explicit Fonts(const std::filesystem::path& directory);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    cairo_font_face_t* rounded() const { return rounded_; }
    cairo_font_face_t* sans() const { return sans_; }
    const std::filesystem::path& roundedFile() const { return roundedFile_; }
    const std::filesystem::path& sansFile() const { return sansFile_; }

private:
    std::filesystem::path roundedFile_;
    std::filesystem::path sansFile_;
    cairo_font_face_t* rounded_ = nullptr;
    cairo_font_face_t* sans_ = nullptr;
};

inline constexpr const char* kDefaultFontDirectory = "/usr/share/fonts/truetype";

// Sets the face and size and adds the text's outline to the path with its ink box centred
// on (cx, cy). letterSpacing adds units between glyphs.
void centeredTextPath(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text, double cx,
                      double cy, double letterSpacing = 0.0);

}  // namespace assets
