/*
 * Checks three measurements of how a picture meets the window's pixels. Two of them take textured
 * triangles and the texture's size: one tells whether texels land exactly on pixels, the other how
 * many pixels a texel spans. The third reads raw RGBA rows and finds the largest step between
 * neighbouring texels. The triangles come from one helper for a 64 x 32 texture, so the first two
 * are called with that size except where a bad size is the case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/TexelAlignment.h"

namespace engine {
namespace {

// Two triangles drawing the texels (tx, ty) .. (tx + w, ty + h) of a 64 x 32 texture at the
// window pixels (x, y) .. (x + w * scale, y + h * scale).
void appendQuad(std::vector<Vertex>& out, float x, float y, float tx, float ty, float w, float h,
                float scale = 1.0f) {
    // cx and cy are 0 or 1 and pick a corner. Only the window side is scaled: 8 texels from 56 at
    // scale 1.5 cover 12 pixels, while u still runs from 56 / 64 to 1.
    const auto at = [&](float cx, float cy) {
        return Vertex{
            x + cx * w * scale, y + cy * h * scale, (tx + cx * w) / 64.0f, (ty + cy * h) / 32.0f, {}};
    };
    out.insert(out.end(), {at(0, 1), at(1, 1), at(1, 0), at(0, 1), at(1, 0), at(0, 0)});
}

TEST(TexelAlignmentTest, EachTriangleMayHaveItsOwnWholePixelTranslation) {
    struct Case {
        const char* name;
        std::vector<Vertex> triangles;
        bool expected;
    };
    std::vector<Case> cases;
    {
        Case c{"one quad at whole pixels", {}, true};
        appendQuad(c.triangles, 10, 20, 0, 0, 16, 16);
        cases.push_back(c);
    }
    {
        Case c{"pieces of one picture, each elsewhere, like a nine-slice's corners", {}, true};
        appendQuad(c.triangles, 10, 20, 0, 0, 8, 8);
        // Window x less texel x is 300 - 56 = 244 here and 10 for the first piece. Both are whole,
        // and they need not be equal.
        appendQuad(c.triangles, 300, 20, 56, 0, 8, 8);
        appendQuad(c.triangles, 300, 200, 56, 24, 8, 8);
        cases.push_back(c);
    }
    {
        Case c{"one piece between pixels", {}, false};
        appendQuad(c.triangles, 10, 20, 0, 0, 8, 8);
        appendQuad(c.triangles, 300.5f, 20, 56, 0, 8, 8);
        cases.push_back(c);
    }
    {
        Case c{"one piece scaled", {}, false};
        appendQuad(c.triangles, 10, 20, 0, 0, 8, 8);
        // The left corner is moved by 300 - 56 = 244 and the right one by 312 - 64 = 248, so no
        // single translation fits the triangle even though every corner is on a whole pixel.
        appendQuad(c.triangles, 300, 20, 56, 0, 8, 8, 1.5f);
        cases.push_back(c);
    }
    {
        Case c{"a triangle whose corners disagree", {}, false};
        appendQuad(c.triangles, 10, 20, 0, 0, 8, 8);
        // Vertex 4 belongs to the second triangle and is still on a whole pixel afterwards, but
        // its translation is 19 - 8 = 11 against 10 at the other two corners.
        c.triangles[4].x += 1.0f;
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        EXPECT_EQ(placesTexelsOnPixels(c.triangles, 64, 32), c.expected) << c.name;
    }
    std::vector<Vertex> quad;
    appendQuad(quad, 10, 20, 0, 0, 16, 16);
    EXPECT_FALSE(placesTexelsOnPixels(quad, 0, 32)) << "no texture size";
    // Without a single triangle there is nothing to judge, and the answer must be false rather
    // than true for want of a counterexample.
    EXPECT_FALSE(placesTexelsOnPixels(std::span(quad).first(2), 64, 32)) << "no whole triangle";
}

TEST(TexelAlignmentTest, TexelSpanIsThePixelsPerTexelAlongThePicturesAxes) {
    std::vector<Vertex> oneToOne;
    appendQuad(oneToOne, 10.25f, 20.5f, 0, 0, 16, 16);
    EXPECT_FLOAT_EQ(largestTexelSpan(oneToOne, 64, 32), 1.0f) << "between pixels, not scaled";

    std::vector<Vertex> mixed;
    appendQuad(mixed, 10, 20, 0, 0, 8, 8);
    appendQuad(mixed, 300, 20, 56, 0, 8, 8, 1.5f);
    EXPECT_FLOAT_EQ(largestTexelSpan(mixed, 64, 32), 1.5f) << "the larger scale of two pieces";

    // Turned by 30 degrees at scale 1.25: each texel step still spans 1.25 pixels.
    std::vector<Vertex> turned = oneToOne;
    // Rotation and scale in one. Measuring along window x alone would give about 1.08 instead of
    // 1.25.
    const float c = std::cos(0.5235988f) * 1.25f;
    const float s = std::sin(0.5235988f) * 1.25f;
    for (Vertex& v : turned) {
        const float x = v.x;
        const float y = v.y;
        v.x = c * x - s * y;
        v.y = s * x + c * y;
    }
    EXPECT_NEAR(largestTexelSpan(turned, 64, 32), 1.25f, 1e-4f) << "turned";

    std::vector<Vertex> squashed = oneToOne;
    // With every v equal the triangles cover no texels, so there is no finite number of pixels per
    // texel to return.
    for (Vertex& v : squashed) {
        v.v = 0.0f;
    }
    EXPECT_EQ(largestTexelSpan(squashed, 64, 32), std::numeric_limits<float>::infinity())
        << "no area in the picture";
}

// A picture of w x h texels, each (r, g, b, a), rows tightly packed.
std::vector<std::uint8_t> picture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                  std::uint8_t a) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < w * h; ++i) {
        out.insert(out.end(), {r, g, b, a});
    }
    return out;
}

TEST(TexelAlignmentTest, NeighbourStepComparesPremultipliedTexelsAcrossAndDown) {
    std::vector<std::uint8_t> flat = picture(4, 3, 255, 255, 255, 100);
    EXPECT_EQ(largestNeighbourStep(flat.data(), 4, 3, 16), 0);

    std::vector<std::uint8_t> across = flat;
    // Row 1, column 2, byte 3 of four, the alpha. The white channels premultiplied by it also go
    // from 100 to 107, so every channel steps by 7.
    across[(1 * 4 + 2) * 4 + 3] = 107;  // texel (2, 1): alpha 100 -> 107
    EXPECT_EQ(largestNeighbourStep(across.data(), 4, 3, 16), 7);

    std::vector<std::uint8_t> down = picture(2, 3, 255, 255, 255, 0);
    down[(2 * 2 + 0) * 4 + 3] = 40;  // bottom row, first texel
    EXPECT_EQ(largestNeighbourStep(down.data(), 2, 3, 8), 40);
    const std::vector<std::uint8_t> rising{255, 255, 255, 0, 255, 255, 255, 20, 255, 255, 255, 255};
    EXPECT_EQ(largestNeighbourStep(rising.data(), 3, 1, 12), 235);
    // With a limit the result is not the maximum: the step from 0 to 20 already exceeds 8, and the
    // later one of 235 is not looked at.
    EXPECT_EQ(largestNeighbourStep(rising.data(), 3, 1, 12, 8), 20) << "stops at the first step above 8";

    // Colour under full transparency does not show; under half alpha it counts half.
    std::vector<std::uint8_t> hidden = picture(2, 1, 0, 0, 0, 0);
    hidden[0] = 255;
    EXPECT_EQ(largestNeighbourStep(hidden.data(), 2, 1, 8), 0);
    std::vector<std::uint8_t> half = picture(2, 1, 0, 0, 0, 128);
    half[0] = 200;
    // Whole-number division, so 25600 / 255 counts as 100.
    EXPECT_EQ(largestNeighbourStep(half.data(), 2, 1, 8), 200 * 128 / 255);

    // Rows may be padded: the padding is not a texel.
    const std::vector<std::uint8_t> rows{
        9, 9, 9, 255, 9, 9, 9, 255, 255, 0, 0, 255,  // two texels, then 4 bytes of padding
        9, 9, 9, 255, 9, 9, 9, 255, 255, 0, 0, 255,
    };
    // The row length is 12 bytes for two texels of 4. Reading the padding as a third texel would
    // give a step of 255 - 9 = 246 in red.
    EXPECT_EQ(largestNeighbourStep(rows.data(), 2, 2, 12), 0);
}

}  // namespace
}  // namespace engine
