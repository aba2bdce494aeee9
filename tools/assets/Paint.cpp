/*
 * Draws rounded boxes and arrows through cairo, and works straight on the pixels of image surfaces
 * for blurs and tints. paintGlow joins the two sides: it renders a shape into a scratch layer, has
 * blurSurface soften it and composites the result. The pixel code treats an ARGB32 pixel as one
 * 32-bit word with alpha in the top byte and premultiplied colour below. It flushes a surface
 * before reading it and marks it dirty after writing, so that cairo and the direct access agree.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace assets {

void setColor(cairo_t* cr, Rgb color, double alpha) {
    cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha);
}

// Linear blend: t = 0 gives a and t = 1 gives b. t is not clamped, so values outside that range
// extrapolate.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Capped at half the shorter side, so the corners never overlap: a 10 by 4 box with radius 5
    // gets r = 2 and semicircular ends.
    const double r = std::min(radius, std::min(w, h) / 2);
    const double pi = std::numbers::pi;
    // Without a new sub-path, cairo would draw a line from the current point to the first arc. The
    // straight sides come from cairo_arc joining each arc to the one before. The path is left for
    // the caller to fill or stroke.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

namespace {

// One box pass along a line of `count` pixels `stride` words apart; outside is transparent.
void boxLine(std::uint32_t* line, int count, int stride, int radius, std::vector<std::uint32_t>& scratch) {
    // The line is overwritten as the window moves, yet the window still needs the old values
    // behind it, so it reads from this copy.
    scratch.resize(count);
    for (int i = 0; i < count; ++i) {
        scratch[i] = line[static_cast<std::ptrdiff_t>(i) * stride];
    }
    const int window = 2 * radius + 1;
    std::uint32_t sum[4] = {0, 0, 0, 0};
    auto channel = [](std::uint32_t p, int c) { return (p >> (8 * c)) & 0xffu; };
    // Fills the window centred on pixel 0. Positions off the line add nothing but still count in
    // the divisor, which fades the edges.
    for (int i = -radius; i <= radius; ++i) {
        if (i >= 0 && i < count) {
            for (int c = 0; c < 4; ++c) {
                sum[c] += channel(scratch[i], c);
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        std::uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
            // Adding half the window rounds to nearest: with radius 1, the values 0, 255, 0 sum to
            // 255 at all three pixels and give (255 + 1) / 3 = 85. The mean cannot exceed 255, so
            // it never spills into the next channel.
            out |= ((sum[c] + window / 2) / window) << (8 * c);
        }
        line[static_cast<std::ptrdiff_t>(i) * stride] = out;
        // The sum moves on by dropping one pixel and adding one, so the cost per pixel does not
        // grow with the radius. The bounds checks match those of the first fill: a pixel is
        // subtracted only if it was added before.
        const int leaving = i - radius;
        const int entering = i + radius + 1;
        for (int c = 0; c < 4; ++c) {
            if (leaving >= 0) {
                sum[c] -= channel(scratch[leaving], c);
            }
            if (entering < count) {
                sum[c] += channel(scratch[entering], c);
            }
        }
    }
}

}  // namespace

void blurSurface(cairo_surface_t* surface, double radiusPx) {
    // Three passes of a box of radius r have the variance of a Gaussian of sigma r.
    const int radius = std::max(1, static_cast<int>(std::lround(radiusPx / 1.7)));
    // Pending drawing must reach the pixels before they are read directly.
    cairo_surface_flush(surface);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    // cairo gives the stride in bytes; the pointer steps in 32-bit words. Rows may be padded, so
    // the stride can exceed the width.
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    std::vector<std::uint32_t> scratch;
    // A square box blur splits into a row pass and a column pass, which is why boxLine takes a
    // step between pixels: 1 along a row, the stride down a column.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) {
            boxLine(data + static_cast<std::ptrdiff_t>(y) * stride, width, 1, radius, scratch);
        }
        for (int x = 0; x < width; ++x) {
            boxLine(data + x, height, stride, radius, scratch);
        }
    }
    cairo_surface_mark_dirty(surface);
}

void paintGlow(cairo_t* cr, const DrawContext& context, double radius, double opacity,
               const std::function<void(cairo_t*)>& shape) {
    // The target has to be an image surface, since the layer takes its pixel size from it.
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_t* layer = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target));
    cairo_t* lcr = cairo_create(layer);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    cairo_set_matrix(lcr, &matrix);
    shape(lcr);
    cairo_destroy(lcr);
    // The radius is in drawing units and the blur works in pixels: 7 units at a scale of 2 become
    // 14 pixels, hence a box radius of 8.
    blurSurface(layer, radius * context.scale);
    cairo_save(cr);
    // The layer already holds transformed pixels, so it is painted one to one; keeping cr's matrix
    // would apply the transform twice.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer, 0, 0);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

// The caller owns the returned surface and must destroy it; the source's pixels stay as they are.
cairo_surface_t* tintedCopy(cairo_surface_t* source, Rgb color) {
    const int width = cairo_image_surface_get_width(source);
    const int height = cairo_image_surface_get_height(source);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(source);
    const int inStride = cairo_image_surface_get_stride(source) / 4;
    const int outStride = cairo_image_surface_get_stride(copy) / 4;
    const auto* in = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(source));
    auto* out = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(copy));
    // Blue sits in the lowest byte of the word, so the factors run blue, green, red to match the
    // shift by 8 * c.
    const double factor[3] = {color.b, color.g, color.r};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = in[y * inStride + x];
            // Alpha is kept. With factors from 0 to 1 the premultiplied colours stay at or below
            // it and fit their bytes: 128 times 0.55 gives 70.
            std::uint32_t q = p & 0xff000000u;
            for (int c = 0; c < 3; ++c) {
                const auto v = static_cast<std::uint32_t>(std::lround(((p >> (8 * c)) & 0xffu) * factor[c]));
                q |= v << (8 * c);
            }
            out[y * outStride + x] = q;
        }
    }
    cairo_surface_mark_dirty(copy);
    return copy;
}

void arcArrow(cairo_t* cr, double cx, double cy, double radius, double from, double to, double width,
              double headSize) {
    const bool clockwise = to > from;
    // Leave room for the head so the stroke's round cap does not poke through its tip.
    const double headAngle = headSize * 0.6 / radius;
    // An arc length divided by the radius is an angle: a head of size 5 on radius 10 shortens the
    // shaft by 0.3 radians.
    const double shaftEnd = clockwise ? to - headAngle : to + headAngle;
    cairo_new_path(cr);
    if (clockwise) {
        cairo_arc(cr, cx, cy, radius, from, shaftEnd);
    } else {
        cairo_arc_negative(cr, cx, cy, radius, from, shaftEnd);
    }
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);

    const double tipX = cx + radius * std::cos(to);
    const double tipY = cy + radius * std::sin(to);
    const double sense = clockwise ? 1.0 : -1.0;
    const double tx = -std::sin(to) * sense;  // the direction of travel at the tip
    const double ty = std::cos(to) * sense;
    const double nx = -ty;
    const double ny = tx;
    cairo_new_path(cr);
    // The tip lies 0.55 head sizes beyond the end angle and the base 0.6 behind it, 1.3 wide. For
    // a head of 10 that is 5.5 ahead, 6 behind and 13 across.
    cairo_move_to(cr, tipX + tx * headSize * 0.55, tipY + ty * headSize * 0.55);
    cairo_line_to(cr, tipX - tx * headSize * 0.6 + nx * headSize * 0.65,
                  tipY - ty * headSize * 0.6 + ny * headSize * 0.65);
    cairo_line_to(cr, tipX - tx * headSize * 0.6 - nx * headSize * 0.65,
                  tipY - ty * headSize * 0.6 - ny * headSize * 0.65);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width * 0.5);
    // The round-joined outline softens the triangle's corners; preserving the path lets the fill
    // reuse it. Both use the caller's current source.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

}  // namespace assets
