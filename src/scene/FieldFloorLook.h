#pragma once

// The floor of the playing field, in field units with the origin at the top left and y
// growing downwards: a radial glow from the centre over a faint grid with crosses where the
// brighter lines meet. The match scene draws it as geometry (FieldFloor) and the picture
// generator paints it; both read it from here.

#include <array>
#include <cstddef>

namespace zeltrix::field_floor {

struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

struct GradientStop {
    double offset = 0.0;  // 0 at kInnerRadius, 1 at kOuterRadius
    Rgb color;
};

inline constexpr double kWidth = 432;
inline constexpr double kHeight = 242;
inline constexpr double kInnerRadius = 10;
inline constexpr double kOuterRadius = kWidth * 0.62;
inline constexpr std::array<GradientStop, 3> kStops{{
    {0.0, {0.075, 0.085, 0.16}},
    {0.7, {0.035, 0.04, 0.085}},
    {1.0, {0.015, 0.015, 0.035}},
}};

inline constexpr Rgb kLineColor{0.15, 0.85, 1.0};
inline constexpr double kGridStep = 24;
inline constexpr int kColumnsEachSide = 9;  // lines at the centre and 9 steps to each side
inline constexpr int kRowsEachSide = 5;
inline constexpr int kMajorEvery = 4;  // every fourth line from the centre is brighter
inline constexpr double kLineWidth = 0.5;
inline constexpr double kLineAlpha = 0.045;
inline constexpr double kMajorLineAlpha = 0.09;

// Crosses where the brighter lines meet, on the major lines strictly inside the field.
inline constexpr int kCrossColumnsEachSide = 8;
inline constexpr int kCrossRowsEachSide = 4;
inline constexpr double kCrossArm = 3;
inline constexpr double kCrossWidth = 0.8;
inline constexpr double kCrossAlpha = 0.16;

// The glow's colour, each channel 0..1, at a distance from the field's centre; inside the
// inner radius and beyond the outer one it keeps the nearest stop's colour.
inline Rgb colorAtRadius(double radius) {
    const double t = (radius - kInnerRadius) / (kOuterRadius - kInnerRadius);
    if (t <= kStops.front().offset) {
        return kStops.front().color;
    }
    for (std::size_t i = 1; i < kStops.size(); ++i) {
        if (t <= kStops[i].offset) {
            const GradientStop& a = kStops[i - 1];
            const GradientStop& b = kStops[i];
            const double s = (t - a.offset) / (b.offset - a.offset);
            return {a.color.r + (b.color.r - a.color.r) * s, a.color.g + (b.color.g - a.color.g) * s,
                    a.color.b + (b.color.b - a.color.b) * s};
        }
    }
    return kStops.back().color;
}

}  // namespace zeltrix::field_floor
