/*
 * Checks the textures the backend makes from text requests. Some tests draw the texture on a quad
 * over a black background and look for bright pixels in the frame read back; the others compare
 * only the size, id or validity of what was returned. The font is read from a fixed system path,
 * so the tests that expect a valid texture need that file to be there.
 */
#include "platform/sdl/SdlTestSupport.h"

namespace engine::test {
namespace {

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const Color4B kBackground{0, 0, 0, 255};

using SdlTextTest = SdlBackendTest;

// The leftmost column with ink in rows [top, bottom) of the last frame; -1 when none.
int leftmostInk(const SdlFramePixels& p, int top, int bottom) {
    // Columns form the outer loop, so the first hit is the leftmost one whatever its row. Red of
    // 100 or less, such as a faint glyph edge, does not count as ink.
    for (int x = 0; x < p.width; ++x) {
        for (int y = top; y < bottom; ++y) {
            if (p.at(x, y).r > 100) {
                return x;
            }
        }
    }
    return -1;
}

TEST_F(SdlTextTest, LabelDrawsTintedGlyphsInsideItsRectangle) {
    const TextureInfo text = backend_->createTextTexture({kFont, 24, "Ze", TextAlignment::Left, 0});
    ASSERT_TRUE(text.valid());
    EXPECT_GT(text.pixelWidth, 20);
    EXPECT_GE(text.pixelHeight, 24);
    EXPECT_LE(text.pixelHeight, 32);

    // The quad takes the texture's own pixel size, so the glyphs are drawn unscaled and the
    // rectangle checked below is exactly the texture's.
    const auto w = static_cast<float>(text.pixelWidth);
    const auto h = static_cast<float>(text.pixelHeight);
    backend_->beginFrame(kBackground);
    backend_->drawTriangles(text.id, quad(10, 10, w, h, {255, 0, 0, 255}), BlendMode::Alpha);
    backend_->endFrame();

    const SdlFramePixels p = frame();
    int inkInside = 0;
    int inkOutside = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const Color4B c = p.at(x, y);
            const bool inside = x >= 10 && x < 10 + text.pixelWidth && y >= 10 && y < 10 + text.pixelHeight;
            // Untinted white glyphs would have green as high as red and fail the check inside.
            if (c.r > 128) {
                EXPECT_LT(c.g, 40) << "glyphs take the vertex colour";
                (inside ? inkInside : inkOutside)++;
            }
        }
    }
    EXPECT_GT(inkInside, 40);
    EXPECT_EQ(inkOutside, 0);
}

TEST_F(SdlTextTest, AlignmentPlacesShorterLines) {
    int left[3] = {};
    const TextAlignment alignments[] = {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right};
    for (int i = 0; i < 3; ++i) {
        // The narrow "l" above the wide "WWWW" leaves spare width, and the alignment decides how
        // much of it lies to the left of the "l".
        const TextureInfo text = backend_->createTextTexture({kFont, 16, "l\nWWWW", alignments[i], 0});
        ASSERT_TRUE(text.valid());
        const auto w = static_cast<float>(text.pixelWidth);
        const auto h = static_cast<float>(text.pixelHeight);
        backend_->beginFrame(kBackground);
        backend_->drawTriangles(text.id, quad(0, 0, w, h, {255, 255, 255, 255}), BlendMode::Alpha);
        backend_->endFrame();
        // Only the upper half, the "l" line, is scanned; the wide line below would hide the shift.
        left[i] = leftmostInk(frame(), 0, text.pixelHeight / 2);
        // A blank first texture would give -1, which would otherwise pass as being left of the
        // second.
        ASSERT_GE(left[i], 0);
    }
    EXPECT_LT(left[0], left[1]);
    EXPECT_LT(left[1], left[2]);
}

TEST_F(SdlTextTest, WrapWidthBreaksLongLines) {
    const TextureInfo one = backend_->createTextTexture({kFont, 16, "one two three", TextAlignment::Left, 0});
    const TextureInfo wrapped =
        backend_->createTextTexture({kFont, 16, "one two three", TextAlignment::Left, 50});
    ASSERT_TRUE(one.valid());
    ASSERT_TRUE(wrapped.valid());
    EXPECT_GE(wrapped.pixelHeight, 2 * one.pixelHeight);
    EXPECT_LE(wrapped.pixelWidth, 50);
}

TEST_F(SdlTextTest, SizeIsInPixelsAndFontsAreCachedPerSize) {
    const TextureInfo small = backend_->createTextTexture({kFont, 12, "Hg", TextAlignment::Left, 0});
    const TextureInfo large = backend_->createTextTexture({kFont, 36, "Hg", TextAlignment::Left, 0});
    const TextureInfo smallAgain = backend_->createTextTexture({kFont, 12, "Hg", TextAlignment::Left, 0});
    ASSERT_TRUE(small.valid() && large.valid() && smallAgain.valid());
    // 36 / 12 is 3, with room for heights rounded to whole pixels: 14 and 46 give 3.29 and pass,
    // 14 and 47 give 3.36 and fail.
    EXPECT_NEAR(static_cast<double>(large.pixelHeight) / small.pixelHeight, 3.0, 0.35);
    EXPECT_EQ(small.pixelHeight, smallAgain.pixelHeight);
    EXPECT_NE(small.id, smallAgain.id);
}

TEST_F(SdlTextTest, UnusableRequestsGiveNoTexture) {
    // Each request differs in one field from the good one at the end, so a failure points to that
    // field.
    const TextRequest bad[] = {
        {"/no/such/font.ttf", 16, "text", TextAlignment::Left, 0},
        {kFont, 16, "", TextAlignment::Left, 0},
        {kFont, 0, "text", TextAlignment::Left, 0},
        {kFont, -5, "text", TextAlignment::Left, 0},
    };
    for (const TextRequest& r : bad) {
        EXPECT_FALSE(backend_->createTextTexture(r).valid())
            << r.fontPath << " " << r.pixelSize << " '" << r.text << "'";
    }
    // A bad request leaves the good ones working.
    EXPECT_TRUE(backend_->createTextTexture({kFont, 16, "text", TextAlignment::Left, 0}).valid());
}

}  // namespace
}  // namespace engine::test
