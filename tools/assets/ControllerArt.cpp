// The steering buttons: quarter-disc halves for the corner controllers and square buttons
// for the side controllers, each in a normal and a reversed look. All white on
// transparency; the game tints them with the player's colour.

#include <cmath>
#include <numbers>

#include "Art.h"
#include "Paint.h"

namespace assets {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kCornerCell = 103;  // cells at (104 i, 0)
constexpr double kCornerPitch = 104;
constexpr double kSideCell = 77;  // cells at (78 k, 1)
constexpr double kSidePitch = 78;

double degrees(double d) {
    return d * kPi / 180;
}

// Stripes across the current clip, for the reversed looks.
void hatch(cairo_t* cr, double size, double alpha) {
    setColor(cr, palette::kWhite, alpha);
    cairo_set_line_width(cr, 3.0);
    for (double d = -size; d < 2 * size; d += 9) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + size, size);
    }
    cairo_stroke(cr);
}

// One half of the quarter disc around the cell's bottom-left corner, which is the screen
// corner the controller sits in. The left half lies above the diagonal (towards the left
// screen edge), the right half below it.
void drawCornerCell(cairo_t* cr, bool leftHalf, bool reversed) {
    const double cx = 0;
    const double cy = kCornerCell;
    const double outer = 100;
    const double inner = 15;
    const double from = leftHalf ? -kPi / 2 : -kPi / 4;
    const double to = leftHalf ? -kPi / 4 : 0;
    auto wedge = [&] {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, outer, from, to);
        cairo_arc_negative(cr, cx, cy, inner, to, from);
        cairo_close_path(cr);
    };

    cairo_save(cr);
    wedge();
    cairo_pattern_t* fill = cairo_pattern_create_radial(cx, cy, inner, cx, cy, outer);
    cairo_pattern_add_color_stop_rgba(fill, 0.0, 1, 1, 1, 0.08);
    cairo_pattern_add_color_stop_rgba(fill, 1.0, 1, 1, 1, reversed ? 0.22 : 0.3);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    if (reversed) {
        cairo_clip(cr);
        hatch(cr, kCornerCell, 0.14);
    }
    cairo_restore(cr);

    wedge();
    setColor(cr, palette::kWhite, 0.55);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, outer - 1.2, from, to);
    setColor(cr, palette::kWhite, 0.95);
    cairo_set_line_width(cr, 2.4);
    if (reversed) {
        const double dashes[] = {7, 4};
        cairo_set_dash(cr, dashes, 2, 0);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);

    // A turn to the left is counter-clockwise on the screen, which is decreasing cairo
    // angles; the reversed look shows the turn the button now makes.
    const bool turnsLeft = leftHalf != reversed;
    const double mid = (from + to) / 2;
    const double span = degrees(15);
    setColor(cr, palette::kWhite);
    if (turnsLeft) {
        arcArrow(cr, cx, cy, 60, mid + span, mid - span, 6.5, 14);
    } else {
        arcArrow(cr, cx, cy, 60, mid - span, mid + span, 6.5, 14);
    }

    // Keep the two halves apart along the diagonal.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 110 * std::cos(-kPi / 4), cy + 110 * std::sin(-kPi / 4));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// An arrow that starts forward (to the right of the picture) and turns towards the top of
// the picture, which the controllers turn to face the player's left.
void turnArrowPath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 15, 54);
    cairo_line_to(cr, 32, 54);
    cairo_arc_negative(cr, 32, 35, 19, kPi / 2, 0);
    cairo_line_to(cr, 51, 31);
}

void drawSideCell(cairo_t* cr, bool turnsLeft, bool reversed) {
    const double inset = 3;
    cairo_save(cr);
    roundedRect(cr, inset, inset, kSideCell - 2 * inset, kSideCell - 2 * inset, 16);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, kSideCell, kSideCell);
    cairo_pattern_add_color_stop_rgba(fill, 0.0, 1, 1, 1, 0.32);
    cairo_pattern_add_color_stop_rgba(fill, 1.0, 1, 1, 1, 0.14);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    if (reversed) {
        cairo_clip_preserve(cr);
        hatch(cr, kSideCell, 0.14);
    }
    setColor(cr, palette::kWhite, 0.95);
    cairo_set_line_width(cr, 2.2);
    if (reversed) {
        const double dashes[] = {6, 4};
        cairo_set_dash(cr, dashes, 2, 0);
    }
    cairo_reset_clip(cr);
    cairo_stroke(cr);
    cairo_restore(cr);

    cairo_save(cr);
    if (!turnsLeft) {
        cairo_translate(cr, 0, kSideCell);
        cairo_scale(cr, 1, -1);
    }
    setColor(cr, palette::kWhite);
    turnArrowPath(cr);
    cairo_set_line_width(cr, 6.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, 51, 15);
    cairo_line_to(cr, 60.5, 29);
    cairo_line_to(cr, 41.5, 29);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Each cell is drawn clipped to its own rectangle so nothing spills into a neighbour.
template <typename DrawCell>
void forEachCell(cairo_t* cr, double pitch, double top, double size, DrawCell drawCell) {
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, pitch * i, top);
        cairo_rectangle(cr, 0, 0, size, size);
        cairo_clip(cr);
        drawCell(i);
        cairo_restore(cr);
    }
}

void drawCornerSheet(cairo_t* cr, const DrawContext&) {
    // Cells: left, right, reversed left, reversed right.
    forEachCell(cr, kCornerPitch, 0, kCornerCell, [&](int i) { drawCornerCell(cr, i % 2 == 0, i >= 2); });
}

void drawSideSheet(cairo_t* cr, const DrawContext&) {
    // Cells by the button that shows them: right, left, reversed right, reversed left.
    forEachCell(cr, kSidePitch, 1, kSideCell, [&](int k) {
        const bool leftButton = k % 2 == 1;
        const bool reversed = k >= 2;
        drawSideCell(cr, leftButton != reversed, reversed);
    });
}

}  // namespace

void addControllerArt(std::vector<PictureDrawing>& out) {
    out.push_back({"curve-controls.png", static_cast<int>(3 * kCornerPitch + kCornerCell),
                   static_cast<int>(kCornerCell), true, drawCornerSheet});
    out.push_back({"curve-two-player-controls.png", static_cast<int>(3 * kSidePitch + kSideCell),
                   static_cast<int>(kSideCell + 1), true, drawSideSheet});
}

}  // namespace assets
