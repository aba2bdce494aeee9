// Lettered menu buttons: dark pill faces with a neon rim and a soft glow of the rim's
// colour, plus the round start button of the player selection and the stepper arrows.

#include <functional>
#include <numbers>
#include <string>

#include "Art.h"
#include "Fonts.h"
#include "Paint.h"

namespace assets {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kGlowRoom = 4;  // margin for the glow around a button face

// Fills the current path with the dark face, keeping the path for the rim.
void buttonFace(cairo_t* cr, double top, double height) {
    cairo_pattern_t* face = cairo_pattern_create_linear(0, top, 0, top + height);
    cairo_pattern_add_color_stop_rgba(face, 0.0, 0.11, 0.12, 0.21, 0.95);
    cairo_pattern_add_color_stop_rgba(face, 1.0, 0.035, 0.04, 0.08, 0.95);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
}

// The dark face inside a rim of colour rim, over a glow of the rim's colour; outline traces
// the edge of the face (a path, not yet stroked) on the context it is given.
struct NeonLook {
    double glowRadius;
    double glowOpacity;
    double glowWidth;
    double rimWidth;
};

void neonFace(cairo_t* cr, const DrawContext& context, Rgb rim, const NeonLook& look, double top,
              double height, const std::function<void(cairo_t*)>& outline) {
    paintGlow(cr, context, look.glowRadius, look.glowOpacity, [&](cairo_t* g) {
        outline(g);
        setColor(g, rim);
        cairo_set_line_width(g, look.glowWidth);
        cairo_stroke(g);
    });
    outline(cr);
    buttonFace(cr, top, height);
    setColor(cr, rim);
    cairo_set_line_width(cr, look.rimWidth);
    cairo_stroke(cr);
}

void letter(cairo_t* cr, const DrawContext& context, const std::string& text, double size, double cx,
            double cy, Rgb rim) {
    centeredTextPath(cr, context.fonts.rounded(), size, text, cx, cy);
    setColor(cr, mix(palette::kWhite, rim, 0.12));
    cairo_fill(cr);
}

DrawFunction pillButton(double w, double h, Rgb rim, const std::string& text, double fontSize) {
    return [=](cairo_t* cr, const DrawContext& context) {
        const double x = kGlowRoom;
        const double y = kGlowRoom;
        const double bw = w - 2 * kGlowRoom;
        const double bh = h - 2 * kGlowRoom;
        const double radius = bh / 2;
        neonFace(cr, context, rim, {2.5, 0.9, 3, 1.8}, y, bh,
                 [&](cairo_t* c) { roundedRect(c, x, y, bw, bh, radius); });
        // A thin highlight along the upper inside edge.
        roundedRect(cr, x + 2.2, y + 2.2, bw - 4.4, bh / 2, radius - 2.2);
        cairo_pattern_t* shine = cairo_pattern_create_linear(0, y, 0, y + bh / 2);
        cairo_pattern_add_color_stop_rgba(shine, 0.0, 1, 1, 1, 0.12);
        cairo_pattern_add_color_stop_rgba(shine, 1.0, 1, 1, 1, 0.0);
        cairo_set_source(cr, shine);
        cairo_fill(cr);
        cairo_pattern_destroy(shine);
        letter(cr, context, text, fontSize, w / 2, h / 2, rim);
    };
}

void drawStartButton(cairo_t* cr, const DrawContext& context) {
    const double c = 31;
    const double r = 26;
    neonFace(cr, context, palette::kGreen, {2.5, 1.0, 3.5, 2.2}, c - r, 2 * r,
             [&](cairo_t* g) { cairo_arc(g, c, c, r, 0, 2 * kPi); });
    cairo_arc(cr, c, c, r - 4, 0, 2 * kPi);
    setColor(cr, palette::kGreen, 0.35);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    letter(cr, context, "Start", 14, c, c, palette::kGreen);
}

void drawArrows(cairo_t* cr, const DrawContext& context) {
    const double cell = 32;
    for (int i = 0; i < 2; ++i) {
        const double cx = cell * i + cell / 2;
        const double cy = cell / 2;
        const double r = 12.5;
        cairo_save(cr);
        cairo_rectangle(cr, cell * i, 0, cell, cell);
        cairo_clip(cr);
        neonFace(cr, context, palette::kCyan, {2.0, 0.9, 3, 1.8}, cy - r, 2 * r,
                 [&](cairo_t* g) { cairo_arc(g, cx, cy, r, 0, 2 * kPi); });
        cairo_move_to(cr, cx - 6, cy);
        cairo_line_to(cr, cx + 6, cy);
        if (i == 1) {
            cairo_move_to(cr, cx, cy - 6);
            cairo_line_to(cr, cx, cy + 6);
        }
        setColor(cr, palette::kWhite);
        cairo_set_line_width(cr, 2.8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

}  // namespace

void addButtonArt(std::vector<PictureDrawing>& out) {
    out.push_back({"main-menu.png", 112, 34, false, pillButton(112, 34, palette::kCyan, "Main Menu", 13)});
    out.push_back({"yes.png", 96, 42, false, pillButton(96, 42, palette::kGreen, "yes", 18)});
    out.push_back({"no.png", 96, 42, false, pillButton(96, 42, palette::kRed, "no", 18)});
    out.push_back({"start-game.png", 124, 42, false, pillButton(124, 42, palette::kGreen, "Start", 18)});
    out.push_back({"back.png", 124, 42, false, pillButton(124, 42, palette::kMagenta, "Back", 18)});
    out.push_back({"personalized_ads.png", 148, 36, false,
                   pillButton(148, 36, palette::kGreen, "Personalized Ads", 12)});
    out.push_back({"more-info.png", 104, 36, false, pillButton(104, 36, palette::kCyan, "More Info", 12)});
    out.push_back(
        {"random_ads.png", 124, 36, false, pillButton(124, 36, palette::kYellow, "Random Ads", 12)});
    out.push_back({"start-button.png", 62, 62, false, drawStartButton});
    out.push_back({"arrows.png", 64, 32, false, drawArrows});
}

}  // namespace assets
