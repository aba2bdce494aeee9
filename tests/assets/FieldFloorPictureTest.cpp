/*
 * Draws the match floor in software and compares it, channel by channel, with the picture of the
 * same floor in each tier. The floor node only records draw commands in the renderer; Canvas then
 * fills their triangles into an array of pixels. The first command is laid down opaque and the
 * second is blended over it, so their order matters. The frame transform is chosen so that canvas
 * pixels and picture texels coincide, which lets the comparison use the same x and y for both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "assets/ResourceFiles.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Renderer.h"
#include "scene/FieldFloor.h"
#include "scene/FieldFloorLook.h"

namespace assets_test {
namespace {

namespace ff = zeltrix::field_floor;

// Fills triangles as a rasterizer does, at pixel centres, colours interpolated; blended
// ones mixed over what is there by their alpha.
class Canvas {
public:
    // Every pixel starts as black, so a spot that no triangle covers shows up as a difference.
    Canvas(int width, int height)
        : width_(width),
          height_(height),
          rgb_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

    // Each run of three vertices is one triangle, and one or two left over are ignored. Writing i
    // + 2 < size() avoids subtracting from an unsigned size, which would wrap for an empty list.
    void fill(const std::vector<engine::Vertex>& v, bool blend) {
        for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
            triangle(v[i], v[i + 1], v[i + 2], blend);
        }
    }
    const std::array<double, 3>& at(int x, int y) const {
        return rgb_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(x)];
    }

private:
    void triangle(const engine::Vertex& a, const engine::Vertex& b, const engine::Vertex& c, bool blend) {
        // Twice the signed area. Dividing by it makes the weights positive inside the triangle for
        // either winding, and a triangle without area is dropped before it could divide by zero.
        const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (area == 0.0) {
            return;
        }
        // The bounding box, cut to the canvas, with x1 and y1 exclusive: corners from 2.3 to 5.2
        // give the columns 2 to 5.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(width_, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(height_, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const double px = x + 0.5;
                const double py = y + 0.5;
                // Each weight is 1 at its own corner and 0 on the opposite edge. For a(0,0),
                // b(4,0), c(0,4) the area is 16, and the centre (0.5, 0.5) gets 12 / 16 = 0.75 for
                // a and 0.125 each for b and c.
                const double wa = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
                const double wb = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
                const double wc = 1.0 - wa - wb;
                // Half-open: a centre on a shared edge belongs to one side only.
                if (wa < 0.0 || wb < 0.0 || wc < 0.0 || (wa == 0.0 && wb == 0.0)) {
                    continue;
                }
                // A zero weight puts the centre on the edge opposite that corner, and the
                // direction of the edge decides. Neighbours with the same winding run along a
                // shared edge in opposite directions, so (4,0) to (0,4) is dropped and (0,4) to
                // (4,0) is kept. Otherwise a blended edge would be mixed in twice.
                if ((wa == 0.0 && (b.y < c.y || (b.y == c.y && b.x > c.x))) ||
                    (wb == 0.0 && (c.y < a.y || (c.y == a.y && c.x > a.x))) ||
                    (wc == 0.0 && (a.y < b.y || (a.y == b.y && a.x > b.x)))) {
                    continue;
                }
                std::array<double, 3>& out =
                    rgb_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(x)];
                const double alpha = blend ? (wa * a.color.a + wb * b.color.a + wc * c.color.a) / 255.0 : 1.0;
                const std::array<double, 3> src{wa * a.color.r + wb * b.color.r + wc * c.color.r,
                                                wa * a.color.g + wb * b.color.g + wc * c.color.g,
                                                wa * a.color.b + wb * b.color.b + wc * c.color.b};
                for (std::size_t k = 0; k < 3; ++k) {
                    // Rounded to whole levels after every triangle, as a target with 8 bits per
                    // channel stores them. 200 at alpha 0.25 over 100 gives 50 + 75 = 125.
                    out[k] = std::round(src[k] * alpha + out[k] * (1.0 - alpha));
                }
            }
        }
    }

    int width_;
    int height_;
    std::vector<std::array<double, 3>> rgb_;
};

// The floor the match draws, laid one pixel on one texel of each tier's picture of the same
// drawing, differs from it by 3 levels at most (rounding, the painter's sampling of
// partly covered pixels) and hardly anywhere by more than one.
TEST(FieldFloorPicture, TheDrawnFloorIsThePictureToAFewLevels) {
    for (const Tier& tier : kTiers) {
        const Picture picture(tierFile(tier, "playing-field-bg.png"));
        ASSERT_TRUE(picture.ok()) << tier.name;
        const float s = static_cast<float>(tier.scale);
        engine::RefPtr<zeltrix::FieldFloor> floor(new zeltrix::FieldFloor);
        floor->release();  // the pointer above holds the one reference
        ASSERT_TRUE(floor->init());
        floor->setPosition({static_cast<float>(ff::kWidth / 2), static_cast<float>(ff::kHeight / 2)});
        engine::Renderer renderer;
        // Scales by the tier and turns y round, because the field counts upwards and picture rows
        // count downwards: y = 0 lands at kHeight * s and y = kHeight at 0.
        renderer.beginFrame({s, 0.0f, 0.0f, -s, 0.0f, static_cast<float>(ff::kHeight) * s});
        floor->visit(renderer, engine::Transform::identity());
        // Has to stop the test, since both commands are indexed below.
        ASSERT_EQ(renderer.commands().size(), 2u);

        Canvas canvas(picture.width(), picture.height());
        canvas.fill(renderer.commands()[0].vertices, false);
        canvas.fill(renderer.commands()[1].vertices, true);
        int worst = 0;
        int overOne = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                for (int c = 0; c < 3; ++c) {
                    const int d = std::abs(static_cast<int>(canvas.at(x, y)[static_cast<std::size_t>(c)]) -
                                           picture.channel(x, y, c));
                    worst = std::max(worst, d);
                    // Counts channel values, up to three for a pixel, while the limit is a
                    // hundredth of the number of pixels: for 1000x500 fewer than 5000 of the 1.5
                    // million values may be off by more than one.
                    overOne += d > 1 ? 1 : 0;
                }
            }
        }
        EXPECT_LE(worst, 3) << tier.name;
        EXPECT_LT(overOne, picture.width() * picture.height() / 100) << tier.name;
    }
}

}  // namespace
}  // namespace assets_test
