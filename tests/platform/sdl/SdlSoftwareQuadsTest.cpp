#include <vector>

#include "platform/sdl/SdlTestSupport.h"

namespace engine::test {
namespace {

// A window the size SDL 2.26's software triangles crashed in with a picture one pixel
// smaller on each side.
class SdlSoftwareQuadsTest : public SdlBackendTest {
protected:
    void SetUp() override {
        width_ = 1000;
        height_ = 700;
        SdlBackendTest::SetUp();
    }
};

TEST_F(SdlSoftwareQuadsTest, NearlyWindowSizedPictureIsDrawnTintedAndFlipped) {
    const int w = 999;
    const int h = 699;
    // Left half white, right half black.
    std::vector<Color4B> pixels(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            pixels[static_cast<std::size_t>(y) * w + x] =
                x < w / 2 ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 255};
        }
    }
    const TextureInfo picture = backend_->loadTexture(writePng("large.png", w, h, pixels));
    ASSERT_TRUE(picture.valid());

    // Texture coordinates run right to left: the white half lands on the right, tinted red.
    std::vector<Vertex> q = quad(0, 0, static_cast<float>(w), static_cast<float>(h), {255, 0, 0, 255});
    for (Vertex& v : q) {
        v.u = 1.0f - v.u;
    }
    backend_->beginFrame({0, 0, 255, 255});
    backend_->drawTriangles(picture.id, q, BlendMode::Alpha);
    backend_->endFrame();
    EXPECT_EQ(backend_->rejectedDraws(), 0u);

    const SdlFramePixels p = frame();
    EXPECT_TRUE(near(p.at(900, 350), {255, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(100, 350), {0, 0, 0, 255}));
    EXPECT_TRUE(near(p.at(999, 699), {0, 0, 255, 255})) << "the clear colour beyond the picture";
}

TEST_F(SdlSoftwareQuadsTest, TrianglesThatAreNoRectangleAreDrawnAsTriangles) {
    const TextureInfo white =
        backend_->loadTexture(writePng("white.png", 4, 4, std::vector<Color4B>(16, {255, 255, 255, 255})));
    ASSERT_TRUE(white.valid());
    // One triangle, the lower left half of a 100 x 100 square.
    const Color4B green{0, 255, 0, 255};
    const std::vector<Vertex> triangle = {vertex(0, 0, green, 0, 0), vertex(0, 100, green, 0, 1),
                                          vertex(100, 100, green, 1, 1)};
    backend_->beginFrame({0, 0, 0, 255});
    backend_->drawTriangles(white.id, triangle, BlendMode::Alpha);
    backend_->endFrame();
    const SdlFramePixels p = frame();
    EXPECT_TRUE(near(p.at(10, 90), green));
    EXPECT_TRUE(near(p.at(90, 10), {0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::test
