/*
 * Draws the floor straight into a Renderer and measures the triangles of the recorded commands.
 * drawn() makes a new floor, places it and visits it through a design-to-window transform;
 * extentOf() then reduces a command to its area and bounds in pixels. The first command is the
 * opaque glow, the second the alpha-blended grid. The list from drawn() belongs to renderer_, so a
 * test finishes with it before drawing again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/RefPtr.h"
#include "platform/engine/Renderer.h"
#include "scene/FieldFloor.h"
#include "scene/FieldFloorLook.h"
#include "widgets/HeadlessTestSupport.h"

namespace zeltrix {
namespace {

namespace ff = field_floor;
using engine::BlendMode;
using engine::Renderer;
using engine::Transform;

// The bounds start inside out, so the first vertex sets them, and a command without triangles
// keeps x0 above x1.
struct Extent {
    double area = 0.0;
    float x0 = 1e9f;
    float y0 = 1e9f;
    float x1 = -1e9f;
    float y1 = -1e9f;
};

Extent extentOf(const Renderer::Command& command) {
    Extent e;
    const auto& v = command.vertices;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        // Half the absolute cross product of two edges: (0, 0), (4, 0), (0, 3) gives |4 * 3 - 0 *
        // 0| / 2 = 6. The absolute value makes the winding irrelevant, and overlapping triangles
        // count twice.
        e.area += std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                           (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) /
                  2.0;
        for (std::size_t k = i; k < i + 3; ++k) {
            e.x0 = std::min(e.x0, v[k].x);
            e.y0 = std::min(e.y0, v[k].y);
            e.x1 = std::max(e.x1, v[k].x);
            e.y1 = std::max(e.y1, v[k].y);
        }
    }
    return e;
}

class FieldFloorTest : public testing::HeadlessTest {
protected:
    void TearDown() override {
        // Members live until the fixture is destroyed, which is after TearDown(), so the floor is
        // let go here while the base's setup still stands.
        floor_ = nullptr;
        HeadlessTest::TearDown();
    }

    // The floor at the middle of a design area 480 wide, drawn through a window mapping.
    const std::vector<Renderer::Command>& drawn(float scale, float turnDegrees = 0.0f) {
        floor_ = FieldFloor::create();
        floor_->setPosition({240.0f, 160.0f});
        floor_->setRotation(turnDegrees);
        // Design (y up, 480 x 320) to a window of 480 * scale pixels, y down.
        const Transform toWindow{scale, 0.0f, 0.0f, -scale, 0.0f, 320.0f * scale};
        // At scale 2 the floor's centre (240, 160) lands on (480, 640 - 2 * 160) = (480, 320).
        renderer_.beginFrame(toWindow);
        floor_->visit(renderer_, Transform::identity());
        return renderer_.commands();
    }

    Renderer renderer_;
    engine::RefPtr<FieldFloor> floor_;
};

TEST_F(FieldFloorTest, GlowFillsTheFieldOnceOpaqueAndTheGridLiesOverItWithinTheField) {
    for (const float scale : {1.0f, 2.0f, 8.0f / 3.0f, 4.0f}) {
        const auto& commands = drawn(scale);
        ASSERT_EQ(commands.size(), 2u) << scale;
        const double left = (240.0 - ff::kWidth / 2) * scale;
        const double top = (160.0 - ff::kHeight / 2) * scale;
        const Extent glow = extentOf(commands[0]);
        EXPECT_EQ(commands[0].blend, BlendMode::Opaque);
        // Area and bounds together show full cover without overlap: a gap would lower the sum and
        // a double layer would raise it.
        EXPECT_NEAR(glow.area, ff::kWidth * ff::kHeight * scale * scale, 1.0) << scale;
        EXPECT_NEAR(glow.x0, left, 1e-3) << scale;
        EXPECT_NEAR(glow.y0, top, 1e-3) << scale;
        EXPECT_NEAR(glow.x1, left + ff::kWidth * scale, 1e-3) << scale;
        EXPECT_NEAR(glow.y1, top + ff::kHeight * scale, 1e-3) << scale;

        const Extent marks = extentOf(commands[1]);
        EXPECT_EQ(commands[1].blend, BlendMode::Alpha);
        EXPECT_GE(marks.x0, glow.x0 - 1.0f) << scale;
        EXPECT_LE(marks.x1, glow.x1 + 1.0f) << scale;
        // 19 columns and 11 rows of half a unit, the crosses on top: about 5 800 units of area.
        EXPECT_GT(marks.area, 4000.0 * scale * scale) << scale;
        for (const engine::Vertex& v : commands[1].vertices) {
            EXPECT_EQ(v.color.g, 217);
            ASSERT_GT(v.color.a, 0);
            ASSERT_LE(v.color.a, 41);  // the crosses' 0.16 at most
        }
    }
}

TEST_F(FieldFloorTest, TheGlowIsBrightestInTheMiddleAndDarkestInTheCorners) {
    const auto& commands = drawn(2.0f);
    ASSERT_FALSE(commands.empty());
    int darkestBlue = 255;
    int brightestBlue = 0;
    for (const engine::Vertex& v : commands[0].vertices) {
        darkestBlue = std::min<int>(darkestBlue, v.color.b);
        brightestBlue = std::max<int>(brightestBlue, v.color.b);
        EXPECT_EQ(v.color.a, 255);
    }
    // 0.16 * 255 = 40.8, which rounds to 41.
    EXPECT_EQ(brightestBlue, 41);  // the first stop, 0.16
    // The corner is the field's farthest point from the centre, so its colour is the one expected
    // to be darkest. One level of slack allows for rounding to 8 bits.
    const double corner = std::hypot(ff::kWidth / 2, ff::kHeight / 2);
    EXPECT_NEAR(darkestBlue, ff::colorAtRadius(corner).b * 255, 1.0);
}

TEST_F(FieldFloorTest, TurnedItKeepsItsShapeInItsOwnUnits) {
    const auto& commands = drawn(2.0f, 90.0f);
    ASSERT_EQ(commands.size(), 2u);
    const Extent glow = extentOf(commands[0]);
    // Scale 2 multiplies areas by 2 * 2 = 4, and turning leaves them unchanged while width and
    // height trade places.
    EXPECT_NEAR(glow.area, ff::kWidth * ff::kHeight * 4.0, 1.0);
    EXPECT_NEAR(glow.x1 - glow.x0, ff::kHeight * 2.0, 1e-2);  // a quarter turn
    EXPECT_NEAR(glow.y1 - glow.y0, ff::kWidth * 2.0, 1e-2);
}

}  // namespace
}  // namespace zeltrix
