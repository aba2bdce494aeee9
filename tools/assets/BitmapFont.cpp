/*
 * Draws the glyphs side by side on one page and writes the matching descriptor text in the same
 * loop, so a glyph's picture and its char line share one x position. Digits and minus come from a
 * table of segment bits, the colon is two squares, and the space has only a char line. Layout is
 * worked out in small-tier units: cairo scales the drawing, while the text multiplies its numbers
 * itself.
 */
#include "BitmapFont.h"

#include <array>
#include <sstream>

#include "Paint.h"

namespace assets {

namespace {

// Small-tier metrics.
constexpr int kGlyphWidth = 20;
constexpr int kGlyphHeight = 32;
constexpr int kPitch = kGlyphWidth + 2;
constexpr int kLineHeight = 34;
constexpr int kAdvance = 23;
constexpr int kSpaceAdvance = 12;
constexpr double kThickness = 4;
constexpr double kGhostAlpha = 0.1;

// The order must match the rows of ends in drawSegments: top, upper right, lower right, bottom,
// lower left, upper left, middle.
enum Segment { A, B, C, D, E, F, G };

struct Glyph {
    char id;
    unsigned segments;  // bit n lights Segment n
};

// For '1' the list B, C gives 2 + 4 = 6.
constexpr unsigned bits(std::initializer_list<Segment> list) {
    unsigned b = 0;
    for (Segment s : list) {
        b |= 1u << s;
    }
    return b;
}

const std::array<Glyph, 11> kSegmentGlyphs = {{
    {'0', bits({A, B, C, D, E, F})},
    {'1', bits({B, C})},
    {'2', bits({A, B, D, E, G})},
    {'3', bits({A, B, C, D, G})},
    {'4', bits({B, C, F, G})},
    {'5', bits({A, C, D, F, G})},
    {'6', bits({A, C, D, E, F, G})},
    {'7', bits({A, B, C})},
    {'8', bits({A, B, C, D, E, F, G})},
    {'9', bits({A, B, C, D, F, G})},
    {'-', bits({G})},
}};
// The colon follows the 11 table entries, so index 11 must be caught before kSegmentGlyphs is
// read.
constexpr int kColonIndex = 11;
constexpr int kBitmapGlyphs = 12;

// A segment with pointed ends, from (x1, y1) to (x2, y2), horizontal or vertical.
void segmentPath(cairo_t* cr, double x1, double y1, double x2, double y2) {
    // The first end must be the left or upper one, because h is added there and subtracted at the
    // other end.
    const double h = kThickness / 2;
    if (y1 == y2) {
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x1 + h, y1 - h);
        cairo_line_to(cr, x2 - h, y1 - h);
        cairo_line_to(cr, x2, y1);
        cairo_line_to(cr, x2 - h, y1 + h);
        cairo_line_to(cr, x1 + h, y1 + h);
    } else {
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x1 + h, y1 + h);
        cairo_line_to(cr, x1 + h, y2 - h);
        cairo_line_to(cr, x1, y2);
        cairo_line_to(cr, x1 - h, y2 - h);
        cairo_line_to(cr, x1 - h, y1 + h);
    }
    cairo_close_path(cr);
}

void drawSegments(cairo_t* cr, unsigned lit) {
    const double l = 2, r = kGlyphWidth - 2, t = 2, m = kGlyphHeight / 2.0, b = kGlyphHeight - 2, g = 1;
    // The top segment runs from (3, 2) to (17, 2); g keeps its tip clear of the upper right one,
    // which starts at (18, 3).
    const double ends[7][4] = {
        {l + g, t, r - g, t}, {r, t + g, r, m - g}, {r, m + g, r, b - g}, {l + g, b, r - g, b},
        {l, m + g, l, b - g}, {l, t + g, l, m - g}, {l + g, m, r - g, m},
    };
    for (int s = 0; s < 7; ++s) {
        segmentPath(cr, ends[s][0], ends[s][1], ends[s][2], ends[s][3]);
        setColor(cr, palette::kWhite, (lit >> s) & 1u ? 1.0 : kGhostAlpha);
        cairo_fill(cr);
    }
}

void drawColon(cairo_t* cr) {
    setColor(cr, palette::kWhite);
    cairo_rectangle(cr, kGlyphWidth / 2.0 - 2, kGlyphHeight * 0.3 - 2, 4, 4);
    cairo_rectangle(cr, kGlyphWidth / 2.0 - 2, kGlyphHeight * 0.7 - 2, 4, 4);
    cairo_fill(cr);
}

}  // namespace

LcdFont makeLcdFont(int scale) {
    // Twelve glyphs take 2 + 12 * 22 = 266 units, so 532 pixels at scale 2.
    const int pageWidth = (2 + kBitmapGlyphs * kPitch) * scale;
    const int pageHeight = (kGlyphHeight + 2) * scale;
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pageWidth, pageHeight);
    cairo_t* cr = cairo_create(page);
    cairo_scale(cr, scale, scale);

    std::ostringstream fnt;
    fnt << "info face=\"lcd\" size=" << kGlyphHeight * scale
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n";
    fnt << "common lineHeight=" << kLineHeight * scale << " base=" << kGlyphHeight * scale
        << " scaleW=" << pageWidth << " scaleH=" << pageHeight << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << kLcdFontPage << "\"\n";
    // The space adds one to the count though it takes no room on the page.
    fnt << "chars count=" << kBitmapGlyphs + 1 << "\n";
    // Arguments are in units and are scaled here, so callers must not scale them first.
    auto charLine = [&](int id, int x, int y, int w, int h, int advance) {
        fnt << "char id=" << id << " x=" << x * scale << " y=" << y * scale << " width=" << w * scale
            << " height=" << h * scale << " xoffset=0 yoffset=" << (h > 0 ? scale : 0)
            << " xadvance=" << advance * scale << " page=0 chnl=15\n";
    };
    charLine(' ', 0, 0, 0, 0, kSpaceAdvance);
    for (int i = 0; i < kBitmapGlyphs; ++i) {
        const int x = 1 + i * kPitch;
        cairo_save(cr);
        cairo_translate(cr, x, 1);
        if (i == kColonIndex) {
            drawColon(cr);
            charLine(':', x, 1, kGlyphWidth, kGlyphHeight, kAdvance);
        } else {
            drawSegments(cr, kSegmentGlyphs[i].segments);
            charLine(kSegmentGlyphs[i].id, x, 1, kGlyphWidth, kGlyphHeight, kAdvance);
        }
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(page);
    return {fnt.str(), page};
}

}  // namespace assets
