// The start-round button in the middle of the field and its glow. Both are light grey on
// transparency: the game tints the button with a winner's colour and cycles the glow
// through the player colours; the button's black label is drawn by the game.

#include <cmath>
#include <numbers>

#include "Art.h"
#include "Paint.h"

namespace assets {

namespace {

constexpr double kPi = std::numbers::pi;

void drawStartRound(cairo_t* cr, const DrawContext& context) {
    const double c = 44;
    const double r = 40;
    paintGlow(cr, context, 1.5, 0.6, [&](cairo_t* g) {
        cairo_arc(g, c, c, r, 0, 2 * kPi);
        setColor(g, palette::kWhite);
        cairo_fill(g);
    });
    cairo_pattern_t* face = cairo_pattern_create_radial(c - 10, c - 14, 4, c, c, r);
    cairo_pattern_add_color_stop_rgb(face, 0.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(face, 0.75, 0.9, 0.9, 0.9);
    cairo_pattern_add_color_stop_rgb(face, 1.0, 0.74, 0.74, 0.74);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);

    // Notches around the rim make the slow rotation visible.
    setColor(cr, {0.62, 0.62, 0.62});
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6;
        const double inner = k % 3 == 0 ? 31 : 33.5;
        cairo_move_to(cr, c + inner * std::cos(a), c + inner * std::sin(a));
        cairo_line_to(cr, c + 36.5 * std::cos(a), c + 36.5 * std::sin(a));
    }
    cairo_stroke(cr);
    cairo_arc(cr, c, c, 28.5, 0, 2 * kPi);
    setColor(cr, {0.8, 0.8, 0.8});
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, r - 0.6, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void drawStartRoundGlow(cairo_t* cr, const DrawContext& context) {
    const double c = 66;
    paintGlow(cr, context, 7, 1.0, [&](cairo_t* g) {
        cairo_arc(g, c, c, 44, 0, 2 * kPi);
        setColor(g, palette::kWhite);
        cairo_set_line_width(g, 10);
        cairo_stroke(g);
        // Soft rays turning with the button.
        cairo_set_line_cap(g, CAIRO_LINE_CAP_ROUND);
        for (int k = 0; k < 16; ++k) {
            const double a = k * kPi / 8;
            cairo_move_to(g, c + 44 * std::cos(a), c + 44 * std::sin(a));
            cairo_line_to(g, c + (k % 2 == 0 ? 56 : 51) * std::cos(a),
                          c + (k % 2 == 0 ? 56 : 51) * std::sin(a));
        }
        cairo_set_line_width(g, 4);
        cairo_stroke(g);
    });
}

}  // namespace

void addRoundButtonArt(std::vector<PictureDrawing>& out) {
    out.push_back({"start-round.png", 88, 88, true, drawStartRound});
    out.push_back({"start-round-glow.png", 132, 132, true, drawStartRoundGlow});
}

}  // namespace assets
