// The player-selection tokens: three grey glass bubbles (human, easy CPU, hard CPU) that
// the game tints with a slot's colour, and the slot's ring.

#include <cmath>
#include <numbers>

#include "Art.h"
#include "Paint.h"

namespace assets {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kCell = 64;
constexpr double kC = kCell / 2;
// Dark enough to stand out from the sphere's light greys after both are multiplied by the same
// tint.
constexpr Rgb kSymbol{0.2, 0.2, 0.22};

// The radius of 27 leaves 5 units to the cell's edge for the glow.
void sphere(cairo_t* cr, const DrawContext& context) {
    paintGlow(cr, context, 2.0, 0.7, [&](cairo_t* g) {
        cairo_arc(g, kC, kC, 27, 0, 2 * kPi);
        setColor(g, palette::kWhite);
        cairo_fill(g);
    });
    // The inner circle sits up and to the left of the centre, which puts the brightest spot there
    // and darkens the far rim.
    cairo_pattern_t* body = cairo_pattern_create_radial(kC - 8, kC - 10, 3, kC, kC, 27);
    cairo_pattern_add_color_stop_rgb(body, 0.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(body, 0.7, 0.88, 0.88, 0.9);
    cairo_pattern_add_color_stop_rgb(body, 1.0, 0.7, 0.7, 0.72);
    cairo_arc(cr, kC, kC, 27, 0, 2 * kPi);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // A 1.4 wide line at radius 26.2 reaches 26.9, just inside the edge of the disc.
    cairo_arc(cr, kC, kC, 26.2, 0, 2 * kPi);
    setColor(cr, palette::kWhite);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void gloss(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, kC - 9, kC - 15);
    cairo_scale(cr, 1.0, 0.55);
    cairo_arc(cr, 0, 0, 9, 0, 2 * kPi);
    // Restoring keeps the path, which cairo does not save with the state; the circle stays
    // squashed to an ellipse 9 by 4.95 units in radius.
    cairo_restore(cr);
    setColor(cr, palette::kWhite, 0.55);
    cairo_fill(cr);
}

void drawHuman(cairo_t* cr) {
    setColor(cr, kSymbol);
    cairo_arc(cr, kC, 24, 7.5, 0, 2 * kPi);
    cairo_fill(cr);
    // The shoulders peak at 33.5, 2 units below the head's lowest point at 24 + 7.5 = 31.5.
    cairo_move_to(cr, kC - 15, 47);
    cairo_curve_to(cr, kC - 15, 36, kC - 9, 33.5, kC, 33.5);
    cairo_curve_to(cr, kC + 9, 33.5, kC + 15, 36, kC + 15, 47);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A robot head; the hard one frowns and carries two antennae.
void drawRobot(cairo_t* cr, bool hard) {
    setColor(cr, kSymbol);
    roundedRect(cr, kC - 14, 24, 28, 21, 5);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const int antennae = hard ? 2 : 1;
    for (int a = 0; a < antennae; ++a) {
        const double x = hard ? kC + (a == 0 ? -8 : 8) : kC;
        // The hard robot's antennae lean outwards: they rise from x 24 and 40 to tips at 21 and
        // 43. The easy one's single antenna stands straight at 32.
        const double tipX = hard ? x + (a == 0 ? -3 : 3) : x;
        cairo_move_to(cr, x, 24);
        cairo_line_to(cr, tipX, 17);
        cairo_stroke(cr);
        cairo_arc(cr, tipX, 16, 2.4, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // Eyes and mouth are cut in the sphere's light grey.
    const Rgb face{0.9, 0.9, 0.92};
    setColor(cr, face);
    if (hard) {
        // Each eye's top edge slopes down towards the nose, from 29.5 to 32.5, which makes the
        // frown.
        cairo_move_to(cr, kC - 10, 29.5);
        cairo_line_to(cr, kC - 3, 32.5);
        cairo_line_to(cr, kC - 3, 35.5);
        cairo_line_to(cr, kC - 10, 35.5);
        cairo_close_path(cr);
        cairo_move_to(cr, kC + 10, 29.5);
        cairo_line_to(cr, kC + 3, 32.5);
        cairo_line_to(cr, kC + 3, 35.5);
        cairo_line_to(cr, kC + 10, 35.5);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_move_to(cr, kC - 8, 41);
        // The mouth zigzags between 41 and 39, starting and ending low, from x 24 to 40.
        for (int i = 1; i <= 4; ++i) {
            cairo_line_to(cr, kC - 8 + i * 4, i % 2 == 1 ? 39 : 41);
        }
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    } else {
        // Each eye is filled on its own, since cairo_arc would otherwise join the second to the
        // first with a line.
        cairo_arc(cr, kC - 6, 32, 3, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_arc(cr, kC + 6, 32, 3, 0, 2 * kPi);
        cairo_fill(cr);
        // Cairo's y axis points down, so angles from 36 to 144 degrees trace the lower part of the
        // circle, a smile.
        cairo_arc(cr, kC, 37, 5, 0.2 * kPi, 0.8 * kPi);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
}

void drawBubbles(cairo_t* cr, const DrawContext& context) {
    for (int type = 0; type < 3; ++type) {
        cairo_save(cr);
        cairo_translate(cr, type * kCell, 0);
        cairo_rectangle(cr, 0, 0, kCell, kCell);
        // The clip keeps the glow out of the next cell; the restore at the end of the pass lifts
        // it along with the shift.
        cairo_clip(cr);
        sphere(cr, context);
        if (type == 0) {
            drawHuman(cr);
        } else {
            drawRobot(cr, type == 2);
        }
        // The gloss comes last so that it lies over the symbol as well as the sphere.
        gloss(cr);
        cairo_restore(cr);
    }
}

void drawSlot(cairo_t* cr, const DrawContext& context) {
    const double c = 33;
    // Strokes eight separate arcs in the current colour, so the caller must set the source on the
    // same context first.
    auto ring = [&](cairo_t* g, double width) {
        cairo_set_line_width(g, width);
        cairo_set_line_cap(g, CAIRO_LINE_CAP_ROUND);
        for (int k = 0; k < 8; ++k) {
            const double start = k * kPi / 4 + 0.08;
            cairo_new_path(g);
            // Each arc stops 0.32 radians short of the next one's start, about 9.4 units at this
            // radius, so the round caps do not close the gaps.
            cairo_arc(g, c, c, 29.5, start, start + kPi / 4 - 0.32);
            cairo_stroke(g);
        }
    };
    setColor(cr, palette::kWhite);
    paintGlow(cr, context, 1.5, 0.8, [&](cairo_t* g) {
        setColor(g, palette::kWhite);
        ring(g, 4);
    });
    ring(cr, 2.6);
    cairo_arc(cr, c, c, 24.5, 0, 2 * kPi);
    setColor(cr, palette::kWhite, 0.45);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

}  // namespace

void addBubbleArt(std::vector<PictureDrawing>& out) {
    // The sheet is 3 * 64 = 192 units wide, one cell for each type in drawBubbles.
    out.push_back(
        {"bubble-spritesheet.png", static_cast<int>(3 * kCell), static_cast<int>(kCell), true, drawBubbles});
    out.push_back({"bubble-slot.png", 66, 66, true, drawSlot});
}

}  // namespace assets
