// The game's title with its glow, and the maker's mark: the splash logo, its ring and the
// small wordmark of the title scene.

#include <cmath>
#include <numbers>

#include "Art.h"
#include "Fonts.h"
#include "Paint.h"

namespace assets {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTitleSize = 60;
constexpr double kTitleSpacing = 3;

// The title's letters and the curve that runs beneath them, centred on (cx, cy).
void titleShape(cairo_t* cr, const DrawContext& context, double cx, double cy) {
    // The letters sit 4 units above the centre, which leaves room for the curve below them.
    centeredTextPath(cr, context.fonts.rounded(), kTitleSize, "ZELTRIX", cx, cy - 4, kTitleSpacing);
}

// Two Bezier pieces that meet at (cx + 70, cy + 33) in almost the same direction, so the join does
// not show as a corner. The ends, cx - 128 and cx + 126, are repeated in drawTitle for the
// gradient and the head dot and have to change with them.
void titleTrail(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx - 128, cy + 30);
    cairo_curve_to(cr, cx - 60, cy + 40, cx + 10, cy + 26, cx + 70, cy + 33);
    cairo_curve_to(cr, cx + 100, cy + 36, cx + 115, cy + 34, cx + 126, cy + 30);
}

// Paints from back to front: the blurred curve, the sharp curve, its white head, and then the
// letters over them. The centre (160, 42) is the middle of the 320 x 84 picture registered below.
void drawTitle(cairo_t* cr, const DrawContext& context) {
    const double cx = 160;
    const double cy = 42;
    // The gradient runs along x from one end of the curve to the other. It is used by the glow and
    // by the sharp stroke, so it is released only after the second one.
    cairo_pattern_t* trail = cairo_pattern_create_linear(cx - 128, 0, cx + 126, 0);
    cairo_pattern_add_color_stop_rgb(trail, 0.0, 0.0, 1.0, 0.0);
    cairo_pattern_add_color_stop_rgb(trail, 0.35, 1.0, 1.0, 0.0);
    cairo_pattern_add_color_stop_rgb(trail, 0.7, 1.0, 0.0, 1.0);
    cairo_pattern_add_color_stop_rgb(trail, 1.0, 1.0, 0.0, 0.0);
    paintGlow(cr, context, 2.0, 1.0, [&](cairo_t* g) {
        titleTrail(g, cx, cy);
        cairo_set_source(g, trail);
        cairo_set_line_width(g, 4);
        cairo_stroke(g);
    });
    titleTrail(cr, cx, cy);
    cairo_set_source(cr, trail);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_pattern_destroy(trail);
    cairo_arc(cr, cx + 126, cy + 30, 3.2, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);

    titleShape(cr, context, cx, cy);
    setColor(cr, palette::kInk, 0.85);
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The path is kept for the fill that follows. The fill covers the inner half of the 2.6 unit
    // outline, so about 1.3 units of dark edge stay visible around each letter.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, cy - 26, 0, cy + 20);
    cairo_pattern_add_color_stop_rgb(face, 0.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(face, 0.55, 0.86, 0.95, 1.0);
    cairo_pattern_add_color_stop_rgb(face, 1.0, 0.62, 0.78, 1.0);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
}

// The same letters and curve as the title, drawn wider and only through the glow. The picture is
// 30 units larger on the left and right and 22 at the top and bottom, which gives the blur room;
// with the centres aligned, the glow lies exactly behind the title.
void drawTitleGlow(cairo_t* cr, const DrawContext& context) {
    const double cx = 190;
    const double cy = 64;
    paintGlow(cr, context, 8, 1.0, [&](cairo_t* g) {
        titleShape(g, context, cx, cy);
        setColor(g, palette::kWhite);
        cairo_set_line_width(g, 7);
        cairo_set_line_join(g, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(g);
        cairo_fill(g);
        // The fill above has cleared the path, so the curve is stroked alone; it still uses the
        // white source.
        titleTrail(g, cx, cy);
        cairo_set_line_width(g, 5);
        cairo_stroke(g);
    });
}

// The maker's mark: a "B" written as one glowing curve, head dot included.
void markPath(cairo_t* cr, double cx, double cy, double size) {
    // The shape is laid out for size 24, where k is 1 and the letter is 44 units high. At size 6.5
    // the same numbers give a height of about 11.9.
    const double k = size / 24;
    const double left = cx - 10 * k;
    cairo_move_to(cr, left, cy + 22 * k);
    cairo_line_to(cr, left, cy - 22 * k);
    cairo_line_to(cr, cx + 2 * k, cy - 22 * k);
    // The line before ends exactly where this arc starts, at its top, so no extra segment appears.
    // The arc comes back to the middle bar at cy.
    cairo_arc(cr, cx + 2 * k, cy - 11 * k, 11 * k, -kPi / 2, kPi / 2);
    cairo_line_to(cr, left, cy);
    // Starts a second piece for the lower bowl, which is 2 units wider than the upper one.
    cairo_move_to(cr, cx + 2 * k, cy);
    cairo_line_to(cr, cx + 4 * k, cy);
    cairo_arc(cr, cx + 4 * k, cy + 11 * k, 11 * k, -kPi / 2, kPi / 2);
    // Stops 6 units short of the stem, so the letter stays open at the lower left. strokeMark puts
    // the head dot on this point.
    cairo_line_to(cr, left + 6 * k, cy + 22 * k);
}

// Runs diagonally from cyan at the upper left to magenta at the lower right. The caller owns the
// pattern and has to destroy it.
cairo_pattern_t* markGradient(double cx, double cy, double size) {
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - size, cy - size, cx + size, cy + size);
    cairo_pattern_add_color_stop_rgb(p, 0.0, palette::kCyan.r, palette::kCyan.g, palette::kCyan.b);
    cairo_pattern_add_color_stop_rgb(p, 1.0, palette::kMagenta.r, palette::kMagenta.g, palette::kMagenta.b);
    return p;
}

// Draws the mark twice with one gradient, first as a wide glow and then as the sharp line. All
// widths follow from `width`: for 6 the glow's stroke is 9 and the head dot has radius 4.5, so the
// dot is half as wide again as the line.
void strokeMark(cairo_t* cr, const DrawContext& context, double cx, double cy, double size, double width) {
    cairo_pattern_t* gradient = markGradient(cx, cy, size);
    paintGlow(cr, context, width * 0.6, 1.0, [&](cairo_t* g) {
        markPath(g, cx, cy, size);
        cairo_set_source(g, gradient);
        cairo_set_line_width(g, width * 1.5);
        cairo_set_line_cap(g, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(g, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(g);
    });
    markPath(cr, cx, cy, size);
    cairo_set_source(cr, gradient);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_pattern_destroy(gradient);
    // The curve's head, where the lower bowl ends.
    cairo_arc(cr, cx - 10 * size / 24 + 6 * size / 24, cy + 22 * size / 24, width * 0.75, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
}

// The ring turns about its own centre, which the splash places 27 units above the logo's
// centre through the anchor (0.5, 39/70): 62 units below the top of a 140-unit picture.
constexpr double kRingWidth = 120;
// The height has to hold the comet. Its head lies 64 units below the centre, at y 126, and in the
// glow pass reaches about 6 units further, still inside 140.
constexpr double kRingHeight = 140;
constexpr double kRingCentreY = kRingHeight * (1.0 - 39.0 / 70.0);
constexpr double kRingRadius = 50;
constexpr double kLogoWidth = 200;
constexpr double kLogoHeight = 190;
// 95 - 27 puts the mark 68 units below the top, where the ring's centre falls on the splash.
constexpr double kLogoMarkY = kLogoHeight / 2 - 27;

void drawBrondel(cairo_t* cr, const DrawContext& context) {
    const double cx = kLogoWidth / 2;
    // The disc's radius of 38 stays clear of the ring, which runs at radius 50 around the same
    // point.
    cairo_arc(cr, cx, kLogoMarkY, 38, 0, 2 * kPi);
    cairo_pattern_t* disc = cairo_pattern_create_radial(cx, kLogoMarkY, 4, cx, kLogoMarkY, 38);
    cairo_pattern_add_color_stop_rgba(disc, 0.0, 0.12, 0.14, 0.26, 0.9);
    cairo_pattern_add_color_stop_rgba(disc, 1.0, 0.03, 0.035, 0.07, 0.9);
    cairo_set_source(cr, disc);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);
    strokeMark(cr, context, cx, kLogoMarkY, 24, 6);

    centeredTextPath(cr, context.fonts.rounded(), 22, "BRONDEL", cx, 146, 3);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    centeredTextPath(cr, context.fonts.rounded(), 9, "GAMES", cx, 170, 4);
    setColor(cr, mix(palette::kCyan, palette::kWhite, 0.4));
    cairo_fill(cr);
}

// Strokes with the source the caller has set, so the glow and the sharp pass share one geometry
// and differ only in width.
void ringShape(cairo_t* cr, double width) {
    const double cx = kRingWidth / 2;
    const double cy = kRingCentreY;
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 3; ++k) {
        // Each arc starts 0.2 radians late and ends 0.2 early, which leaves gaps of 0.4 between
        // the three. The first gap is centred at the top, so the middle of the second arc is at
        // the bottom, above the comet.
        const double start = -kPi / 2 + k * 2 * kPi / 3 + 0.2;
        // Without a fresh path, a point left over from earlier drawing would be joined to the arc
        // by a line.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, kRingRadius, start, start + 2 * kPi / 3 - 0.4);
        cairo_stroke(cr);
    }
    // A short comet below the ring, which swings round as the ring turns.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 64, kPi / 2 - 0.42, kPi / 2 - 0.05);
    cairo_set_line_width(cr, width * 0.6);
    cairo_stroke(cr);
    // The head sits straight below the centre. The tail ends 0.05 radians before it, about 3.2
    // units, which the head's radius of 4.3 covers at width 4.5. The tail lies at smaller angles,
    // so it follows the head when the ring turns clockwise on the screen.
    cairo_arc(cr, cx + 64 * std::cos(kPi / 2), cy + 64 * std::sin(kPi / 2), width * 0.95, 0, 2 * kPi);
    cairo_fill(cr);
}

void drawBrondelRing(cairo_t* cr, const DrawContext& context) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, kRingWidth, kRingHeight);
    cairo_pattern_add_color_stop_rgb(gradient, 0.0, palette::kMagenta.r, palette::kMagenta.g,
                                     palette::kMagenta.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1.0, palette::kCyan.r, palette::kCyan.g, palette::kCyan.b);
    paintGlow(cr, context, 2.5, 1.0, [&](cairo_t* g) {
        cairo_set_source(g, gradient);
        ringShape(g, 6.5);
    });
    cairo_set_source(cr, gradient);
    ringShape(cr, 4.5);
    cairo_pattern_destroy(gradient);
    // A white core on the comet's head; its position has to match the one in ringShape.
    cairo_arc(cr, kRingWidth / 2, kRingCentreY + 64, 2.2, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
}

void drawBrondelTitle(cairo_t* cr, const DrawContext& context) {
    const double markX = 20;
    const double cy = 14;
    cairo_arc(cr, markX, cy, 10, 0, 2 * kPi);
    setColor(cr, palette::kCyan, 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // At size 6.5 the mark reaches about 6 units above and below its centre, which fits inside the
    // circle of radius 10.
    strokeMark(cr, context, markX, cy, 6.5, 2.0);
    centeredTextPath(cr, context.fonts.rounded(), 13, "BRONDEL", 94, cy, 2.5);
    setColor(cr, {0.88, 0.9, 0.95});
    cairo_fill(cr);
}

}  // namespace

// Sizes are in drawing units. Each drawing function places its shapes by fixed centres, so a size
// changed here needs the matching centre changed there.
void addLogoArt(std::vector<PictureDrawing>& out) {
    out.push_back({"zeltrix-title.png", 320, 84, false, drawTitle});
    out.push_back({"zeltrix-title-glow.png", 380, 128, true, drawTitleGlow});
    out.push_back(
        {"brondel.png", static_cast<int>(kLogoWidth), static_cast<int>(kLogoHeight), false, drawBrondel});
    out.push_back({"brondel-ring.png", static_cast<int>(kRingWidth), static_cast<int>(kRingHeight), false,
                   drawBrondelRing});
    out.push_back({"brondel-title.png", 160, 28, false, drawBrondelTitle});
}

}  // namespace assets
