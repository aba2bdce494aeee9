// The six power-up icons (one row of 24-unit cells in PowerUpType order) and the soft glow
// the game lays under them and tints through its colour cycle.

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "Art.h"
#include "Paint.h"

namespace assets {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kCell = 24;
constexpr double kC = kCell / 2;

// Paints the round backing of an icon. The gradient's inner circle sits up and to the left of the
// centre, so the disc looks lit from there. The final stroke clears the path, so the symbol drawn
// next starts from an empty one.
void badge(cairo_t* cr, Rgb color) {
    cairo_pattern_t* fill = cairo_pattern_create_radial(kC - 3, kC - 4, 1, kC, kC, 11);
    const Rgb light = mix(color, palette::kWhite, 0.45);
    const Rgb dark = mix(color, palette::kInk, 0.45);
    cairo_pattern_add_color_stop_rgb(fill, 0.0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(fill, 0.6, color.r, color.g, color.b);
    cairo_pattern_add_color_stop_rgb(fill, 1.0, dark.r, dark.g, dark.b);
    cairo_arc(cr, kC, kC, 10.6, 0, 2 * kPi);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this one can be dropped before the
    // path is used again.
    cairo_pattern_destroy(fill);
    setColor(cr, palette::kWhite, 0.9);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
}

// Symbols are white with a thin dark edge so they read on every badge colour.
void inkSymbol(cairo_t* cr, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, palette::kInk, 0.55);
    cairo_set_line_width(cr, width + 1.2);
    // The wide dark stroke goes first and keeps the path; the narrower white one covers its
    // middle, leaving 0.6 units of edge on either side. At width 2.3 the dark stroke is 3.5. The
    // second stroke consumes the path.
    cairo_stroke_preserve(cr);
    setColor(cr, palette::kWhite);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

struct Point {
    double x, y;
};

// A new open sub-path through the points.
void polyline(cairo_t* cr, std::initializer_list<Point> points) {
    bool first = true;
    for (const Point& p : points) {
        // Starting with a move keeps this line apart from earlier ones, so several can be gathered
        // in one path and inked together.
        first ? cairo_move_to(cr, p.x, p.y) : cairo_line_to(cr, p.x, p.y);
        first = false;
    }
}

// Adds a triangle to the path without painting it. (x, y) is the middle of the base and (dx, dy)
// must have length 1, because size scales it: (15.5, 9) heading right at size 3.2 puts the tip at
// x = 18.7 and the base corners 2.56 above and below.
void head(cairo_t* cr, double x, double y, double dx, double dy, double size) {
    const double nx = -dy;
    const double ny = dx;
    cairo_move_to(cr, x + dx * size, y + dy * size);
    cairo_line_to(cr, x + nx * size * 0.8, y + ny * size * 0.8);
    cairo_line_to(cr, x - nx * size * 0.8, y - ny * size * 0.8);
    cairo_close_path(cr);
}

void drawInvincible(cairo_t* cr) {
    badge(cr, palette::kViolet);
    cairo_move_to(cr, kC, 5);
    cairo_curve_to(cr, 14.5, 6.5, 16.5, 6.8, 18, 7);
    cairo_curve_to(cr, 18, 12.5, 16.5, 16.5, kC, 19.3);
    cairo_curve_to(cr, 7.5, 16.5, 6, 12.5, 6, 7);
    cairo_curve_to(cr, 7.5, 6.8, 9.5, 6.5, kC, 5);
    cairo_close_path(cr);
    setColor(cr, palette::kInk, 0.55);
    cairo_set_line_width(cr, 1.2);
    // The white fill then covers the inner half of this stroke, so 0.6 units of dark edge remain
    // outside the shield.
    cairo_stroke_preserve(cr);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
    // A star on the shield.
    cairo_new_path(cr);
    // Ten corners 36 degrees apart alternate between the outer and inner radius. The start at -90
    // degrees points up, since y grows downwards: the first corner is (12, 7.6).
    for (int k = 0; k < 10; ++k) {
        const double r = k % 2 == 0 ? 4.0 : 1.7;
        const double a = -kPi / 2 + k * kPi / 5;
        const double x = kC + r * std::cos(a);
        const double y = 11.6 + r * std::sin(a);
        k == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    setColor(cr, palette::kViolet);
    cairo_fill(cr);
}

void drawAddPoint(cairo_t* cr) {
    badge(cr, mix(palette::kGreen, palette::kInk, 0.15));
    // A plus sign and a figure one. Inking them as one path lays all the dark edges down before
    // any white, so no edge cuts across the plus where its bars meet.
    polyline(cr, {{5.5, 12.5}, {11.5, 12.5}});
    polyline(cr, {{8.5, 9.5}, {8.5, 15.5}});
    polyline(cr, {{13.8, 8.8}, {16.6, 6.8}, {16.6, 17.4}});
    inkSymbol(cr, 2.3);
}

void drawSpeedUp(cairo_t* cr) {
    badge(cr, palette::kOrange);
    polyline(cr, {{6.5, 7}, {11.5, 12}, {6.5, 17}});
    polyline(cr, {{12.5, 7}, {17.5, 12}, {12.5, 17}});
    inkSymbol(cr, 2.5);
}

void drawJustCurves(cairo_t* cr) {
    const Rgb blue{0.15, 0.45, 1.0};
    badge(cr, blue);
    const int steps = 60;
    const double turns = 1.6;
    double endX = 0;
    double endY = 0;
    double endAngle = 0;
    // 61 points approximate a spiral whose radius grows from 1.2 to 6.8. After 1.6 turns it stops
    // at 216 degrees, up and to the left of the centre, near (6.5, 8).
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double a = t * turns * 2 * kPi;
        const double r = 1.2 + 5.6 * t;
        endX = kC + r * std::cos(a);
        endY = kC + r * std::sin(a);
        endAngle = a;
        i == 0 ? cairo_move_to(cr, endX, endY) : cairo_line_to(cr, endX, endY);
    }
    inkSymbol(cr, 1.9);
    // The arrowhead follows the spiral's tangent at its outer end.
    const double dx = -std::sin(endAngle);
    const double dy = std::cos(endAngle);
    // The direction is a circle's tangent. It leaves out the outward drift, which is small: about
    // 0.56 units per radian against a radius of 6.8.
    head(cr, endX + dx * 0.5, endY + dy * 0.5, dx, dy, 3.0);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
}

void drawChangeControls(cairo_t* cr) {
    badge(cr, mix(palette::kRed, palette::kInk, 0.1));
    polyline(cr, {{6, 9}, {15, 9}});
    polyline(cr, {{18, 15}, {9, 15}});
    inkSymbol(cr, 2.1);
    // The heads are added after the shafts are inked, so they get no dark edge; one fill paints
    // both.
    head(cr, 15.5, 9, 1, 0, 3.2);
    head(cr, 8.5, 15, -1, 0, 3.2);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
}

void drawBreakThroughWalls(cairo_t* cr) {
    const Rgb teal{0.0, 0.75, 0.6};
    badge(cr, teal);
    // A wall with a gap, and an arrow running through the gap.
    polyline(cr, {{13.5, 4.8}, {13.5, 8.6}});
    polyline(cr, {{13.5, 15.4}, {13.5, 19.2}});
    // Inked apart from the arrow because the widths differ and the arrow must lie on top. The
    // round caps reach 1.4 units into the gap, leaving white-free space from y = 10 to 14 for a
    // shaft spanning 11 to 13.
    inkSymbol(cr, 2.8);
    polyline(cr, {{4.8, 12}, {15.5, 12}});
    inkSymbol(cr, 2.0);
    head(cr, 16.5, 12, 1, 0, 3.3);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
}

void drawPowerUps(cairo_t* cr, const DrawContext&) {
    // The position in this table is the cell in the picture, so the order here fixes which icon
    // appears where; the fourth starts at x = 72.
    void (*const icons[])(cairo_t*) = {drawInvincible, drawAddPoint,       drawSpeedUp,
                                       drawJustCurves, drawChangeControls, drawBreakThroughWalls};
    for (int i = 0; i < 6; ++i) {
        // Save and restore confine the shift, clip and colours to one icon. Without them the
        // translations would add up and the clips would intersect to nothing.
        cairo_save(cr);
        cairo_translate(cr, i * kCell, 0);
        cairo_rectangle(cr, 0, 0, kCell, kCell);
        cairo_clip(cr);
        icons[i](cr);
        cairo_restore(cr);
    }
}

void drawPowerUpGlow(cairo_t* cr, const DrawContext&) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(20, 20, 0, 20, 20, 20);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 0.45, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 0.7, 1, 1, 1, 0.22);
    // Past the last stop a cairo gradient continues its end colour, so the corners, some 28 units
    // from the centre, stay fully transparent.
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
}

}  // namespace

void addPowerUpArt(std::vector<PictureDrawing>& out) {
    out.push_back(
        {"power-ups.png", static_cast<int>(6 * kCell), static_cast<int>(kCell), false, drawPowerUps});
    out.push_back({"power-up-glow.png", 40, 40, true, drawPowerUpGlow});
}

}  // namespace assets
