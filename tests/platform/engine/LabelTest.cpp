/*
 * Checks text labels from a font file to the drawn vertices. The tests create a label, and most
 * then add it to the fixture's scene, draw a frame and read back what the headless backend
 * recorded. Labels are sized in design units while textures and vertices are in window pixels, two
 * per unit until a test resizes the window, so expected values are often halved or doubled. Vertex
 * y runs down from the top of the 640 pixel window and design y runs up, which explains the
 * subtractions from 320 and 640.
 */
#include <gtest/gtest.h>

#include "VisualFixture.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/LabelBMFont.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/RefPtr.h"

using namespace engine;

namespace {

// Descriptor of the 2 x tier: every number is twice its design size.
const char* kFnt =
    "info face=\"lcd\" size=32\n"
    "common lineHeight=40 base=32 scaleW=128 scaleH=64 pages=1\n"
    "page id=0 file=\"lcd-font.png\"\n"
    "char id=49 x=0 y=0 width=20 height=32 xoffset=2 yoffset=4 xadvance=24 page=0\n"
    "char id=50 x=20 y=0 width=20 height=32 xoffset=0 yoffset=4 xadvance=24 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=16 page=0\n"
    "kerning first=49 second=50 amount=-4\n";

}  // namespace

class LabelTest : public VisualTest {
protected:
    void SetUp() override {
        VisualTest::SetUp();
        // The labels need these names to be found; the expected text sizes come from the backend's
        // fixed ratios, not from what the files contain.
        dir_.write("medium/Arial Rounded Bold.ttf", "font");
        dir_.write("medium/Arial.ttf", "font");
    }
};

TEST_F(LabelTest, TrueTypeTextIsRasterisedAtTheShownPixelSize) {
    RefPtr<LabelTTF> label = LabelTTF::create("START", "Arial Rounded Bold.ttf", 15);
    ASSERT_TRUE(label);
    ASSERT_NE(label->getTexture(), nullptr);
    // Kept by id, because the label replaces its texture below and the test must still be able to
    // ask the backend about the old one.
    const TextureId first = label->getTexture()->getId();
    EXPECT_EQ(backend_.textOf(first), "START");
    // 15 design units at 2 pixels per unit: the headless backend makes lines 1.2 em high.
    EXPECT_EQ(label->getTexture()->getPixelSize().height, 36.0f);
    EXPECT_EQ(label->getContentSize(), label->getTexture()->getPixelSize() / 2.0f);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));

    label->setString("3");
    label->setFontSize(40);
    EXPECT_EQ(label->getString(), "3");
    EXPECT_EQ(backend_.textOf(label->getTexture()->getId()), "3");
    // 40 units at 2 pixels per unit is an 80 pixel em, and 80 * 1.2 = 96.
    EXPECT_EQ(label->getTexture()->getPixelSize().height, 96.0f);
    // Drained before the check so that no reference waiting in the pool can keep the old texture
    // alive. The label itself survives because the RefPtr holds it.
    AutoreleasePool::shared().drain();
    EXPECT_FALSE(backend_.textureInfo(first).has_value()) << "the old text texture is released";

    // The window grows to 3 pixels per unit: the next draw rasterises at 120 pixels.
    scene_->addChild(label);
    label->setColor(Color3B(0, 0, 0));
    backend_.injectWindowResized(1440, 960);
    drawFrame();
    drawFrame();
    EXPECT_EQ(label->getTexture()->getPixelSize().height, 144.0f);
    ASSERT_FALSE(backend_.draws().empty());
    EXPECT_EQ(backend_.draws().back().texture, label->getTexture()->getId());
    // The label's colour travels in the vertices, so black text needs no change to the texture.
    EXPECT_EQ(backend_.draws().back().vertices[0].color, Color4B(0, 0, 0, 255));
}

TEST_F(LabelTest, FaceNamesAndMissingFonts) {
    // The face name has no extension here, yet it must lead to the Arial.ttf written in SetUp.
    LabelTTF* byName = LabelTTF::create("Add CPU player", "Arial", 8);
    ASSERT_NE(byName->getTexture(), nullptr);

    testing::internal::CaptureStderr();
    LabelTTF* missing = LabelTTF::create("text", "No Such Face", 12);
    LabelTTF::create("more", "No Such Face", 12);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getTexture(), nullptr);
    EXPECT_EQ(missing->getContentSize(), Size());
    // The first and last positions coincide only when there is no second mention, although two
    // labels asked for the face.
    EXPECT_EQ(said.find("No Such Face"), said.rfind("No Such Face")) << "said once";
    scene_->addChild(missing);
    drawFrame();
    EXPECT_TRUE(backend_.draws().empty());
}

TEST_F(LabelTest, TextIsPlacedInAFixedBoxByItsAlignments) {
    struct Case {
        TextAlignment horizontal;
        VerticalTextAlignment vertical;
        float left, bottom;  // design units within the 50 x 50 box
    };
    // "ab" at 10 units: 2 pixels per unit give 20 px, 12 px per char and 24 px lines.
    const float w = 12.0f, h = 12.0f;
    const Case cases[] = {
        {TextAlignment::Center, VerticalTextAlignment::Center, (50 - w) / 2, (50 - h) / 2},
        {TextAlignment::Left, VerticalTextAlignment::Top, 0, 50 - h},
        {TextAlignment::Right, VerticalTextAlignment::Bottom, 50 - w, 0},
    };
    for (const Case& c : cases) {
        // The text is 24 x 24 px, or 12 x 12 units, so centring leaves (50 - 12) / 2 = 19 units on
        // each side, and Top or Right leaves 38.
        LabelTTF* label = LabelTTF::create("ab", "Arial", 10, Size(50, 50), c.horizontal, c.vertical);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), Size(50, 50));
        // With the anchor at zero the box's lower left corner sits on the scene's origin, so
        // vertex positions are offsets within the box.
        label->setAnchorPoint(Vec2::zero());
        // Removes the previous case's label; otherwise its vertices would be drawn along with this
        // one's.
        scene_->removeAllChildren();
        scene_->addChild(label);
        drawFrame();
        ASSERT_EQ(backend_.draws().size(), 1u);
        float minX = 1e9f, maxY = -1e9f;
        for (const Vertex& v : backend_.draws()[0].vertices) {
            minX = std::min(minX, v.x);
            maxY = std::max(maxY, v.y);
        }
        EXPECT_FLOAT_EQ(minX / 2, c.left);
        // The largest y is the text's lower edge. Centred text reaches y = 602 px, and 320 - 602 /
        // 2 = 19 units.
        EXPECT_FLOAT_EQ(320.0f - maxY / 2, c.bottom);
    }
}

TEST_F(LabelTest, BitmapFontLaysOutGlyphsInDesignUnits) {
    dir_.write("medium/lcd-font.fnt", kFnt);
    writePng("lcd-font.png", 128, 64);
    LabelBMFont* label = LabelBMFont::create("12 1", "lcd-font.fnt");
    ASSERT_NE(label, nullptr);
    // Advances 24 - 4 (kerning) + 24 + 16 + 24 = 84 px; one line of 40 px; halved.
    EXPECT_EQ(label->getContentSize(), Size(42, 20));

    label->setAnchorPoint(Vec2::zero());
    scene_->addChild(label);
    drawFrame();
    ASSERT_EQ(backend_.draws().size(), 1u);
    const auto& vertices = backend_.draws()[0].vertices;
    ASSERT_EQ(vertices.size(), 18u) << "three visible glyphs, the space draws nothing";
    // The first glyph: x offset 2 px = 1 unit, 10 x 16 units, its top 2 units below the line's top.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxU = -1e9f;
    // A glyph is two triangles, so the first six vertices are the first "1".
    for (int i = 0; i < 6; ++i) {
        minX = std::min(minX, vertices[i].x);
        maxX = std::max(maxX, vertices[i].x);
        minY = std::min(minY, vertices[i].y);
        maxU = std::max(maxU, vertices[i].u);
    }
    EXPECT_FLOAT_EQ(minX, 2.0f);
    EXPECT_FLOAT_EQ(maxX, 22.0f);
    // The line's top is 20 units above the origin and the glyph starts 2 units lower: 640 - 2 * 18
    // = 604 px.
    EXPECT_FLOAT_EQ(minY, 640.0f - 2 * (20.0f - 2.0f));
    EXPECT_FLOAT_EQ(maxU, 20.0f / 128.0f);

    label->setString("1\n1");
    // The width is that of the widest line, one advance of 24 px = 12 units; two lines of 40 px
    // make 40 units.
    EXPECT_EQ(label->getContentSize(), Size(12, 40));
}

TEST_F(LabelTest, BadBitmapFontsGiveNoLabel) {
    writePng("lcd-font.png", 128, 64);
    dir_.write("medium/broken.fnt",
               "common lineHeight=40 base=32 scaleW=128 scaleH=64 pages=1\nchar id=49 x=0");
    std::string noPage = kFnt;
    // The 12 characters replaced are the whole page name, so everything but the page file stays
    // valid in this descriptor.
    noPage.replace(noPage.find("lcd-font.png"), 12, "nowhere.png");
    dir_.write("medium/no-page.fnt", noPage);
    testing::internal::CaptureStderr();
    EXPECT_EQ(LabelBMFont::create("1", "broken.fnt"), nullptr);
    EXPECT_EQ(LabelBMFont::create("1", "no-page.fnt"), nullptr);
    EXPECT_EQ(LabelBMFont::create("1", "missing.fnt"), nullptr);
    // Ends the capture and drops the text, since this test only cares about the null results;
    // gtest allows one stderr capture at a time.
    testing::internal::GetCapturedStderr();
}
