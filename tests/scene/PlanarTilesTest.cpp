#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scene/FieldFloorLook.h"
#include "scene/PlanarTiles.h"

namespace zeltrix {
namespace {

namespace ff = field_floor;

// The tile's colour at a point, as a rasterizer interpolates its corners.
double interpolated(const PlanarTile& t, std::size_t channel, double x, double y) {
    const double sx = (x - t.area.x0) / (t.area.x1 - t.area.x0);
    const double sy = (y - t.area.y0) / (t.area.y1 - t.area.y0);
    const double topLeft = t.rgb[0][channel];
    return topLeft + (t.rgb[1][channel] - topLeft) * sx + (t.rgb[2][channel] - topLeft) * sy;
}

// As SDL hands a vertex colour to OpenGL. Mesa's software rasterizer fills the two triangles
// of a tile as one rectangle only when the steps along opposite edges are equal as floats.
bool stepsMatchAsTheRendererSeesThem(const PlanarTile& t, std::size_t channel) {
    const auto asFloat = [&](std::size_t corner) {
        return static_cast<float>(t.rgb[corner][channel]) * (1.0f / 255.0f);
    };
    return asFloat(0) - asFloat(1) == asFloat(2) - asFloat(3) &&
           asFloat(0) - asFloat(2) == asFloat(1) - asFloat(3);
}

bool onGrid(float edge, const PixelArea& area, bool vertical) {
    const float outer0 = vertical ? area.x0 : area.y0;
    const float outer1 = vertical ? area.x1 : area.y1;
    return edge == outer0 || edge == outer1 ||
           std::fmod(edge, static_cast<float>(PlanarTiles::kSmallest)) == 0.0f;
}

// The field's glow laid out at the scales and offsets of the game's window sizes: every
// pixel centre lies in exactly one tile, inner edges on the grid, each tile's corners on one
// plane (its two triangles agree) even as floats, and no pixel more than 2 levels from the glow.
TEST(PlanarTilesTest, TilesTheFieldOnceAndStayWithinTwoLevelsOfTheGlow) {
    struct Layout {
        double scale;
        double left;
        double top;
    };
    for (const Layout& layout :
         {Layout{1, 24, 39}, Layout{2, 48, 78}, Layout{8.0 / 3, 64, 77.333}, Layout{4, 96, 56}}) {
        const PixelArea field{static_cast<float>(layout.left), static_cast<float>(layout.top),
                              static_cast<float>(layout.left + ff::kWidth * layout.scale),
                              static_cast<float>(layout.top + ff::kHeight * layout.scale)};
        const auto glow = [&](double x, double y) {
            const double u = (x - layout.left) / layout.scale - ff::kWidth / 2;
            const double v = (y - layout.top) / layout.scale - ff::kHeight / 2;
            const ff::Rgb c = ff::colorAtRadius(std::hypot(u, v));
            return std::array<double, 3>{c.r * 255, c.g * 255, c.b * 255};
        };
        const std::vector<PlanarTile> tiles = PlanarTiles::cover(field, glow);
        const int width = static_cast<int>(std::ceil(field.x1));
        const int height = static_cast<int>(std::ceil(field.y1));
        std::vector<int> owners(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        double worst = 0.0;
        for (const PlanarTile& t : tiles) {
            for (const float x : {t.area.x0, t.area.x1}) {
                EXPECT_TRUE(onGrid(x, field, true)) << layout.scale << ": edge x " << x;
            }
            for (const float y : {t.area.y0, t.area.y1}) {
                EXPECT_TRUE(onGrid(y, field, false)) << layout.scale << ": edge y " << y;
            }
            for (std::size_t c = 0; c < 3; ++c) {
                EXPECT_EQ(t.rgb[3][c], t.rgb[1][c] + t.rgb[2][c] - t.rgb[0][c]) << layout.scale;
                EXPECT_TRUE(stepsMatchAsTheRendererSeesThem(t, c))
                    << layout.scale << ": tile at " << t.area.x0 << "," << t.area.y0 << ", channel " << c;
            }
            for (int y = static_cast<int>(std::floor(t.area.y0)); y < height; ++y) {
                const double cy = y + 0.5;
                if (cy < t.area.y0 || cy >= t.area.y1) {
                    continue;
                }
                for (int x = static_cast<int>(std::floor(t.area.x0)); x < width; ++x) {
                    const double cx = x + 0.5;
                    if (cx < t.area.x0 || cx >= t.area.x1) {
                        continue;
                    }
                    ++owners[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(x)];
                    const std::array<double, 3> want = glow(cx, cy);
                    for (std::size_t c = 0; c < 3; ++c) {
                        worst = std::max(
                            worst, std::abs(std::round(interpolated(t, c, cx, cy)) - std::round(want[c])));
                    }
                }
            }
        }
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const double cx = x + 0.5;
                const double cy = y + 0.5;
                const bool inField = cx >= field.x0 && cx < field.x1 && cy >= field.y0 && cy < field.y1;
                ASSERT_EQ(owners[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                 static_cast<std::size_t>(x)],
                          inField ? 1 : 0)
                    << layout.scale << ": pixel " << x << "," << y;
            }
        }
        EXPECT_LE(worst, 2.0) << layout.scale;
    }
}

TEST(PlanarTilesTest, ALinearColourNeedsOneTilePerGridCell) {
    const PixelArea area{10.0f, 20.0f, 300.0f, 150.0f};
    const auto ramp = [](double x, double y) { return std::array<double, 3>{x / 4, y / 2, 100.0}; };
    const std::vector<PlanarTile> tiles = PlanarTiles::cover(area, ramp);
    EXPECT_EQ(tiles.size(), 5u * 3u);  // columns cut at 64, 128, 192 and 256, rows at 64 and 128
}

}  // namespace
}  // namespace zeltrix
