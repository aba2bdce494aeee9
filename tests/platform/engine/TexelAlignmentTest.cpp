#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/TexelAlignment.h"

namespace engine {
namespace {

// Two triangles drawing the texels (tx, ty) .. (tx + w, ty + h) of a 64 x 32 texture at the
// window pixels (x, y) .. (x + w * scale, y + h * scale).
void appendQuad(std::vector<Vertex>& out, float x, float y, float tx, float ty, float w, float h,
                float scale = 1.0f) {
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
        appendQuad(c.triangles, 300, 20, 56, 0, 8, 8, 1.5f);
        cases.push_back(c);
    }
    {
        Case c{"a triangle whose corners disagree", {}, false};
        appendQuad(c.triangles, 10, 20, 0, 0, 8, 8);
        c.triangles[4].x += 1.0f;
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        EXPECT_EQ(placesTexelsOnPixels(c.triangles, 64, 32), c.expected) << c.name;
    }
    std::vector<Vertex> quad;
    appendQuad(quad, 10, 20, 0, 0, 16, 16);
    EXPECT_FALSE(placesTexelsOnPixels(quad, 0, 32)) << "no texture size";
    EXPECT_FALSE(placesTexelsOnPixels(std::span(quad).first(2), 64, 32)) << "no whole triangle";
}

}  // namespace
}  // namespace engine
