// The application icon: four curves of the player colours on the dark field, each with its
// round head, inside a rounded tile. Drawn in 64 units and scaled to each icon size, with
// thicker strokes at the small sizes so the curves stay apart from one another; the
// scalable SVG has the strokes of the large sizes.

#include <cairo-svg.h>

#include <algorithm>
#include <numbers>
#include <stdexcept>
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assets {

namespace {

constexpr double kUnits = 64;
constexpr double kPi = std::numbers::pi;

struct IconCurve {
    Rgb color;
    double x0, y0, x1, y1, x2, y2, x3, y3;  // a cubic Bezier; the head sits at its end
};

constexpr IconCurve kCurves[] = {
    {palette::kGreen, 10, 50, 18, 26, 34, 40, 42, 16},
    {palette::kYellow, 12, 14, 30, 20, 26, 44, 52, 44},
    {palette::kMagenta, 54, 54, 40, 44, 50, 28, 34, 24},
    {palette::kRed, 54, 10, 44, 22, 22, 20, 20, 36},
};

void drawIcon(cairo_t* cr, int size) {
    const double scale = size / kUnits;
    cairo_scale(cr, scale, scale);
    // Below 32 px a one-unit line is a fraction of a pixel; widen everything that is drawn.
    const double weight = size <= 16 ? 1.9 : size <= 24 ? 1.55 : size <= 32 ? 1.25 : 1.0;

    roundedRect(cr, 2, 2, kUnits - 4, kUnits - 4, 12);
    setColor(cr, palette::kInk);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kCyan, 0.9);
    cairo_set_line_width(cr, 2.0 * std::min(weight, 1.4));
    cairo_stroke(cr);

    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const IconCurve& c : kCurves) {
        cairo_move_to(cr, c.x0, c.y0);
        cairo_curve_to(cr, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3);
        setColor(cr, c.color);
        cairo_set_line_width(cr, 3.2 * weight);
        cairo_stroke(cr);
        cairo_arc(cr, c.x3, c.y3, 3.4 * weight, 0, 2 * kPi);
        setColor(cr, palette::kWhite);
        cairo_fill_preserve(cr);
        setColor(cr, c.color);
        cairo_set_line_width(cr, 1.2 * weight);
        cairo_stroke(cr);
    }
}

std::filesystem::path iconFolder(const std::filesystem::path& out, const std::string& size) {
    std::filesystem::path dir = out / "hicolor" / size / "apps";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        throw std::runtime_error("cannot create " + dir.string() + ": " + error.message());
    }
    return dir;
}

void throwOnFailure(cairo_status_t status, const std::string& what) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(what + ": " + cairo_status_to_string(status));
    }
}

// The scalable icon: the drawing of the large sizes as vector paths on a 64-unit page.
void writeScalableIcon(const std::filesystem::path& out) {
    const std::filesystem::path file = iconFolder(out, "scalable") / (std::string(kAppId) + ".svg");
    cairo_surface_t* surface = cairo_svg_surface_create(file.c_str(), kUnits, kUnits);
    cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr, static_cast<int>(kUnits));
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t written = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    throwOnFailure(drawn, "cannot draw the icon");
    throwOnFailure(written, "cannot write " + file.string());
}

}  // namespace

void writeAppIcon(const std::filesystem::path& file, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    drawIcon(cr, size);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    try {
        throwOnFailure(status, "cannot draw the icon");
        writePng(surface, file);
    } catch (...) {
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_surface_destroy(surface);
}

void writeAppIcons(const std::filesystem::path& out) {
    writeScalableIcon(out);
    for (const int size : kIconSizes) {
        const std::string edge = std::to_string(size);
        writeAppIcon(iconFolder(out, (edge + 'x').append(edge)) / (std::string(kAppId) + ".png"), size);
    }
}

}  // namespace assets
