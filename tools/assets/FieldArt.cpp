// The playing field: its floor, its glowing wall and the marker of a start position.

#include <cmath>
#include <numbers>

#include "Art.h"
#include "Paint.h"
#include "scene/FieldFloorLook.h"

namespace assets {

namespace {

// Provides three pictures, each registered by addFieldArt as a file name, a size and a drawing
// function; the registration itself draws nothing. The floor takes its measures and colours from
// the field_floor constants, while the wall and the marker use fixed measures of their own. These
// two lay a blurred glow down first and put sharper strokes over it, so the order of the steps
// decides what stays visible.
constexpr double kFieldWidth = zeltrix::field_floor::kWidth;
constexpr double kFieldHeight = zeltrix::field_floor::kHeight;
constexpr double kBorderMargin = 9;  // room for the wall's glow around the field
// The border is kept as a nine-slice: the wall of a field just large enough for its corner
// pieces, whose middle the game stretches to the field's size. Every row and column of it
// from kBorderCap on is the same along the wall, and nothing shows more than 17 units in
// from the outer edge; the match scene draws it with those numbers.
constexpr double kBorderCap = 40;
constexpr double kBorderStretch = 8;
// 2 * 40 + 8 = 88: the caps cover 0 to 40 and 48 to 88, leaving the strip from 40 to 48 to be
// stretched.
constexpr double kBorderSide = 2 * kBorderCap + kBorderStretch;

void drawFieldBackground(cairo_t* cr, const DrawContext&) {
    namespace ff = zeltrix::field_floor;
    const double cx = ff::kWidth / 2;
    const double cy = ff::kHeight / 2;
    // Beyond the outer circle cairo's gradients continue the last stop's colour by default, so the
    // paint below covers the whole picture, corners included.
    cairo_pattern_t* floor = cairo_pattern_create_radial(cx, cy, ff::kInnerRadius, cx, cy, ff::kOuterRadius);
    for (const ff::GradientStop& stop : ff::kStops) {
        cairo_pattern_add_color_stop_rgb(floor, stop.offset, stop.color.r, stop.color.g, stop.color.b);
    }
    cairo_set_source(cr, floor);
    cairo_paint(cr);
    cairo_pattern_destroy(floor);

    const Rgb line{ff::kLineColor.r, ff::kLineColor.g, ff::kLineColor.b};
    cairo_set_line_width(cr, ff::kLineWidth);
    for (int i = -ff::kColumnsEachSide; i <= ff::kColumnsEachSide; ++i) {
        const double x = cx + i * ff::kGridStep;
        // Multiples of kMajorEvery leave remainder 0 on both sides of zero, so the major lines lie
        // symmetrically about the centre line, itself major. Each line gets its own stroke because
        // the alpha varies.
        setColor(cr, line, i % ff::kMajorEvery == 0 ? ff::kMajorLineAlpha : ff::kLineAlpha);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, ff::kHeight);
        cairo_stroke(cr);
    }
    for (int j = -ff::kRowsEachSide; j <= ff::kRowsEachSide; ++j) {
        const double y = cy + j * ff::kGridStep;
        setColor(cr, line, j % ff::kMajorEvery == 0 ? ff::kMajorLineAlpha : ff::kLineAlpha);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, ff::kWidth, y);
        cairo_stroke(cr);
    }
    setColor(cr, line, ff::kCrossAlpha);
    cairo_set_line_width(cr, ff::kCrossWidth);
    for (int i = -ff::kCrossColumnsEachSide; i <= ff::kCrossColumnsEachSide; i += ff::kMajorEvery) {
        for (int j = -ff::kCrossRowsEachSide; j <= ff::kCrossRowsEachSide; j += ff::kMajorEvery) {
            const double x = cx + i * ff::kGridStep;
            const double y = cy + j * ff::kGridStep;
            cairo_move_to(cr, x - ff::kCrossArm, y);
            cairo_line_to(cr, x + ff::kCrossArm, y);
            cairo_move_to(cr, x, y - ff::kCrossArm);
            cairo_line_to(cr, x, y + ff::kCrossArm);
        }
    }
    // One stroke for all crosses: where two arms meet, the translucent colour is applied once, not
    // doubled.
    cairo_stroke(cr);
}

void drawFieldBorder(cairo_t* cr, const DrawContext& context) {
    const double x = kBorderMargin;
    const double y = kBorderMargin;
    // 88 - 18 = 70, which puts the wall's centre line at 9 and 79 on both axes.
    const double width = kBorderSide - 2 * kBorderMargin;
    const double height = width;
    // cairo_stroke clears the path, so each pass has to add the rectangle again. The caller sets
    // the colour first.
    auto frame = [&](cairo_t* c, double lineWidth) {
        cairo_rectangle(c, x, y, width, height);
        cairo_set_line_width(c, lineWidth);
        cairo_stroke(c);
    };
    paintGlow(cr, context, 3.5, 1.0, [&](cairo_t* c) {
        setColor(c, palette::kCyan);
        frame(c, 3.0);
    });
    setColor(cr, mix(palette::kCyan, palette::kWhite, 0.35));
    frame(cr, 1.6);
    setColor(cr, palette::kWhite, 0.9);
    frame(cr, 0.6);

    // Brighter corner pieces.
    const double arm = 18;
    setColor(cr, palette::kWhite);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Each row is a corner and the x and y directions pointing inwards. The last one, (79, 79, -1,
    // -1), runs from (61, 79) through (79, 79) to (79, 61).
    const double corners[4][4] = {
        {x, y, 1, 1}, {x + width, y, -1, 1}, {x, y + height, 1, -1}, {x + width, y + height, -1, -1}};
    for (const auto& c : corners) {
        cairo_move_to(cr, c[0] + c[2] * arm, c[1]);
        cairo_line_to(cr, c[0], c[1]);
        cairo_line_to(cr, c[0], c[1] + c[3] * arm);
    }
    cairo_stroke(cr);
}

void drawStartPositionIndicator(cairo_t* cr, const DrawContext& context) {
    const double c = 14;
    const double pi = std::numbers::pi;
    paintGlow(cr, context, 2.0, 0.9, [&](cairo_t* g) {
        setColor(g, palette::kWhite);
        cairo_arc(g, c, c, 8, 0, 2 * pi);
        cairo_set_line_width(g, 2.5);
        cairo_stroke(g);
    });
    setColor(cr, palette::kWhite);
    cairo_arc(cr, c, c, 8, 0, 2 * pi);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, 2.4, 0, 2 * pi);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 4; ++k) {
        // Quarter turns, with y growing downwards: k = 1 gives a tick from (14, 24.5) to (14, 27).
        // Its round cap adds 0.7, ending at 27.7, just inside the 28-unit picture.
        const double a = k * pi / 2;
        cairo_move_to(cr, c + 10.5 * std::cos(a), c + 10.5 * std::sin(a));
        cairo_line_to(cr, c + 13 * std::cos(a), c + 13 * std::sin(a));
    }
    cairo_stroke(cr);
}

}  // namespace

void addFieldArt(std::vector<PictureDrawing>& out) {
    out.push_back({"playing-field-bg.png", static_cast<int>(kFieldWidth), static_cast<int>(kFieldHeight),
                   false, drawFieldBackground});
    out.push_back({"playing-field-border.png", static_cast<int>(kBorderSide), static_cast<int>(kBorderSide),
                   false, drawFieldBorder});
    out.push_back({"start-position-indicator.png", 28, 28, true, drawStartPositionIndicator});
}

}  // namespace assets
