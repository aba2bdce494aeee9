/*
 * Issues five draws under changing clips and reads back what the backend recorded. One falls under
 * a real clip, three under empty ones and one after clearing, so only the first and the last may
 * appear.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/HeadlessBackend.h"

namespace engine {
namespace {

// The headless backend records what the SDL backend would draw under each clip.
TEST(HeadlessBackendClipTest, AClipHoldsUntilClearedAndAnEmptyOneLetsNothingThrough) {
    HeadlessBackend backend({100, 80}, "");
    const std::vector<Vertex> triangle(3);
    backend.beginFrame({});
    backend.setClipRect({10, 10, 20, 20});
    backend.drawTriangles(kNoTexture, triangle, BlendMode::Alpha);
    // A zero size, a zero height alone and a negative width each count as empty.
    for (const PixelRect empty : {PixelRect{0, 0, 0, 0}, PixelRect{5, 5, 10, 0}, PixelRect{5, 5, -1, 10}}) {
        backend.setClipRect(empty);
        backend.drawTriangles(kNoTexture, triangle, BlendMode::Alpha);
    }
    backend.clearClipRect();
    backend.drawTriangles(kNoTexture, triangle, BlendMode::Additive);
    backend.endFrame();

    ASSERT_EQ(backend.draws().size(), 2u);
    EXPECT_EQ(backend.draws()[0].clip, (PixelRect{10, 10, 20, 20}));
    EXPECT_FALSE(backend.draws()[1].clip.has_value());
    EXPECT_EQ(backend.draws()[1].blend, BlendMode::Additive);
}

}  // namespace
}  // namespace engine
