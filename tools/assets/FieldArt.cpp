// The playing field: its floor, its glowing wall and the marker of a start position.

#include <cmath>
#include <numbers>

#include "Art.h"
#include "Paint.h"

namespace assets {

namespace {

constexpr double kFieldWidth = 432;
constexpr double kFieldHeight = 242;
constexpr double kBorderMargin = 9;  // room for the wall's glow around the field
// The border is kept as a nine-slice: the wall of a field just large enough for its corner
// pieces, whose middle the game stretches to the field's size. Every row and column of it
// from kBorderCap on is the same along the wall, and nothing shows more than 17 units in
// from the outer edge; the match scene draws it with those numbers.
constexpr double kBorderCap = 40;
constexpr double kBorderStretch = 8;
constexpr double kBorderSide = 2 * kBorderCap + kBorderStretch;

void drawFieldBackground(cairo_t* cr, const DrawContext&) {
    cairo_pattern_t* floor = cairo_pattern_create_radial(
        kFieldWidth / 2, kFieldHeight / 2, 10, kFieldWidth / 2, kFieldHeight / 2, kFieldWidth * 0.62);
    cairo_pattern_add_color_stop_rgb(floor, 0.0, 0.075, 0.085, 0.16);
    cairo_pattern_add_color_stop_rgb(floor, 0.7, 0.035, 0.04, 0.085);
    cairo_pattern_add_color_stop_rgb(floor, 1.0, 0.015, 0.015, 0.035);
    cairo_set_source(cr, floor);
    cairo_paint(cr);
    cairo_pattern_destroy(floor);

    // A faint grid of 24-unit squares centred on the field, brighter every fourth line.
    const double step = 24;
    cairo_set_line_width(cr, 0.5);
    for (int i = -9; i <= 9; ++i) {
        const double x = kFieldWidth / 2 + i * step;
        setColor(cr, palette::kCyan, i % 4 == 0 ? 0.09 : 0.045);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, kFieldHeight);
        cairo_stroke(cr);
    }
    for (int j = -5; j <= 5; ++j) {
        const double y = kFieldHeight / 2 + j * step;
        setColor(cr, palette::kCyan, j % 4 == 0 ? 0.09 : 0.045);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kFieldWidth, y);
        cairo_stroke(cr);
    }
    // Small crosses where the brighter lines meet.
    setColor(cr, palette::kCyan, 0.16);
    cairo_set_line_width(cr, 0.8);
    for (int i = -8; i <= 8; i += 4) {
        for (int j = -4; j <= 4; j += 4) {
            const double x = kFieldWidth / 2 + i * step;
            const double y = kFieldHeight / 2 + j * step;
            cairo_move_to(cr, x - 3, y);
            cairo_line_to(cr, x + 3, y);
            cairo_move_to(cr, x, y - 3);
            cairo_line_to(cr, x, y + 3);
        }
    }
    cairo_stroke(cr);
}

void drawFieldBorder(cairo_t* cr, const DrawContext& context) {
    const double x = kBorderMargin;
    const double y = kBorderMargin;
    const double width = kBorderSide - 2 * kBorderMargin;
    const double height = width;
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
