/*
 * Draws sprites and nine-slices into a recording backend and checks the vertices, colours and
 * texture ids that arrive there. A test writes its pictures first, adds nodes to the scene, calls
 * drawFrame() and then reads the draws of that frame. Three scales meet in the numbers: pictures
 * have two pixels per design unit, the window has two pixels per design unit, and texture
 * coordinates run from 0 to 1. Scene y grows upwards and window y downwards, so a node at the
 * scene's origin ends at window y 640.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "VisualFixture.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"

using namespace engine;

namespace {
constexpr float kTolerance = 1e-4f;

// Bounds of a draw's vertices in window pixels and texture coordinates.
struct Bounds {
    // The limits start inside out, so the first vertex sets all of them. An empty draw leaves each
    // minimum above its maximum.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    float minU = 1e9f, minV = 1e9f, maxU = -1e9f, maxV = -1e9f;
};

Bounds boundsOf(const std::vector<Vertex>& vertices) {
    Bounds b;
    for (const Vertex& v : vertices) {
        b.minX = std::min(b.minX, v.x);
        b.maxX = std::max(b.maxX, v.x);
        b.minY = std::min(b.minY, v.y);
        b.maxY = std::max(b.maxY, v.y);
        b.minU = std::min(b.minU, v.u);
        b.maxU = std::max(b.maxU, v.u);
        b.minV = std::min(b.minV, v.v);
        b.maxV = std::max(b.maxV, v.v);
    }
    return b;
}

// The area the triangles of a draw cover, in window pixels.
double areaOf(const std::vector<Vertex>& vertices) {
    double area = 0.0;
    // Writing the bound as i + 2 < size keeps an empty list from wrapping the unsigned size below
    // zero, and it skips an incomplete last triangle.
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const Vertex& a = vertices[i];
        const Vertex& b = vertices[i + 1];
        const Vertex& c = vertices[i + 2];
        // Half the cross product of two sides. The absolute value makes mirrored triangles count
        // as well, and overlapping triangles count twice, so a total that fits also speaks against
        // pieces lying over each other.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
    }
    return area;
}
}  // namespace

using SpriteTest = VisualTest;

TEST_F(SpriteTest, TextureCacheSharesOneTexturePerFileAndReleasesItWithTheLastUser) {
    writePng("ball.png", 64, 32);
    RefPtr<Sprite> first = Sprite::create("ball.png");
    RefPtr<Sprite> second = Sprite::create("ball.png");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_EQ(backend_.liveTextureCount(), 0u) << "sized from the file's header, decoded when first drawn";
    // The file's 64 x 32 pixels are 32 x 16 design units at two pixels per unit; the sprite takes
    // its size from the latter.
    EXPECT_EQ(first->getTexture()->getPixelSize(), Size(64, 32));
    EXPECT_EQ(first->getTexture()->getContentSize(), Size(32, 16));
    EXPECT_EQ(first->getContentSize(), Size(32, 16));
    EXPECT_EQ(first->getAnchorPoint(), Vec2(0.5f, 0.5f));
    scene_->addChild(first.get());
    scene_->addChild(second.get());
    drawFrame();
    EXPECT_EQ(backend_.liveTextureCount(), 1u);

    // The scene and the autorelease pool have to let go first, so that the two RefPtrs are the
    // last holders. Without the drain, references still waiting in the pool could keep the texture
    // alive past both resets.
    scene_->removeAllChildren();
    AutoreleasePool::shared().drain();
    first.reset();
    EXPECT_EQ(backend_.liveTextureCount(), 1u);
    second.reset();
    EXPECT_EQ(backend_.liveTextureCount(), 0u);
    // The cache must not count as a user: once the second sprite is gone, its entry goes too, and
    // the next create has to load the file again.
    EXPECT_EQ(TextureCache::getInstance()->cachedTextureCount(), 0u);

    RefPtr<Sprite> again = Sprite::create("ball.png");
    ASSERT_TRUE(again);
    scene_->addChild(again.get());
    drawFrame();
    EXPECT_EQ(backend_.liveTextureCount(), 1u) << "loaded anew after the release";
}

TEST_F(SpriteTest, MissingOrUnreadablePictureGivesNoSpriteAndNothingIsDrawn) {
    // Plain text under a picture's name, so the extension alone must not be enough to get a
    // sprite.
    dir_.write("medium/not-a-png.png", "text");
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("missing.png", Rect(0, 0, 4, 4)), nullptr);
    EXPECT_EQ(Sprite::create("not-a-png.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Scale9Sprite::create("missing.png", Rect(0, 0, 4, 4), Rect(0, 0, 4, 4)), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->addImage("missing.png"), nullptr);
    drawFrame();
    EXPECT_TRUE(backend_.draws().empty());
    EXPECT_EQ(backend_.liveTextureCount(), 0u);
}

TEST_F(SpriteTest, RectangleInSmallTierPixelsIsSampledAtTheContentScale) {
    // The 2 x tier holds a 150 x 50 sheet as 300 x 100 pixels; cell 2 is (100, 0, 50, 50).
    writePng("sheet.png", 300, 100);
    // In design units, so the texels are x 200 to 300 and y 0 to 50 of the 300 x 100 sheet. The
    // height is only half a cell, which makes v end at 50 / 100 = 0.5 and shows a mix-up of the
    // axes.
    Sprite* cell = Sprite::create("sheet.png", Rect(100, 0, 50, 25));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getContentSize(), Size(50, 25));
    cell->setPosition(240, 160);
    cell->setColor(Color3B(255, 0, 0));
    cell->setOpacity(128);
    scene_->addChild(cell);
    drawFrame();

    ASSERT_EQ(backend_.draws().size(), 1u);
    const auto& draw = backend_.draws()[0];
    EXPECT_EQ(draw.texture, cell->getTexture()->getId());
    ASSERT_EQ(draw.vertices.size(), 6u);
    const Bounds b = boundsOf(draw.vertices);
    EXPECT_NEAR(b.minU, 200.0f / 300.0f, kTolerance);
    EXPECT_NEAR(b.maxU, 1.0f, kTolerance);
    EXPECT_NEAR(b.minV, 0.0f, kTolerance);
    EXPECT_NEAR(b.maxV, 0.5f, kTolerance);
    // 50 x 25 design units centred on the window centre, at 2 window pixels per unit.
    EXPECT_NEAR(b.minX, 430.0f, kTolerance);
    EXPECT_NEAR(b.maxX, 530.0f, kTolerance);
    EXPECT_NEAR(b.minY, 295.0f, kTolerance);
    EXPECT_NEAR(b.maxY, 345.0f, kTolerance);
    // Tint and opacity travel in the vertex colour, and the red is not multiplied by the opacity:
    // it stays 255 beside an alpha of 128.
    EXPECT_EQ(draw.vertices[0].color, Color4B(255, 0, 0, 128));
    // The top of the picture (v = 0) is at the top of the window quad (smaller y).
    for (const Vertex& v : draw.vertices) {
        EXPECT_NEAR(v.v, v.y < 320.0f ? 0.0f : 0.5f, kTolerance);
    }
}

TEST_F(SpriteTest, NineSliceWithCapsCoveringTheRectScalesTheWholePicture) {
    // As the quadratic sprite-sheet buttons use it: cell (h x index, 0, h, h), caps (0, 0, h, h).
    writePng("arrows.png", 200, 100);
    // The cell covers texels 100 to 200 of a picture 200 wide, hence u from 0.5 to 1. The inner
    // rectangle fills the cell, so no border is left to cut off, and the preferred 80 x 20 units
    // become 160 x 40 window pixels.
    Scale9Sprite* nine = Scale9Sprite::create("arrows.png", Rect(50, 0, 50, 50), Rect(0, 0, 50, 50));
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getContentSize(), Size(50, 50));
    nine->setPreferredSize(Size(80, 20));
    nine->setAnchorPoint(Vec2::zero());
    scene_->addChild(nine);
    drawFrame();

    ASSERT_EQ(backend_.draws().size(), 1u);
    const auto& vertices = backend_.draws()[0].vertices;
    ASSERT_EQ(vertices.size(), 6u) << "one quad, no corners";
    const Bounds b = boundsOf(vertices);
    EXPECT_NEAR(b.minU, 0.5f, kTolerance);
    EXPECT_NEAR(b.maxU, 1.0f, kTolerance);
    EXPECT_NEAR(b.maxV, 1.0f, kTolerance);
    EXPECT_NEAR(b.maxX - b.minX, 160.0f, kTolerance);
    EXPECT_NEAR(b.maxY - b.minY, 40.0f, kTolerance);
}

TEST_F(SpriteTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    writePng("panel.png", 60, 60);  // 30 x 30 design units
    // The inner rectangle leaves a border of 10 units on each side of the 30 x 30 picture. That
    // gives three columns by three rows, nine quads of six vertices, 54 in all.
    Scale9Sprite* nine = Scale9Sprite::create("panel.png", Rect(0, 0, 30, 30), Rect(10, 10, 10, 10));
    ASSERT_NE(nine, nullptr);
    nine->setContentSize(Size(90, 60));
    nine->setAnchorPoint(Vec2::zero());
    scene_->addChild(nine);
    drawFrame();

    ASSERT_EQ(backend_.draws().size(), 1u);
    const auto& vertices = backend_.draws()[0].vertices;
    ASSERT_EQ(vertices.size(), 54u);
    // Window x edges of the columns: 0, 10, 80, 90 design units; rows from the top likewise.
    std::set<float> xs, ys;
    for (const Vertex& v : vertices) {
        xs.insert(v.x);
        ys.insert(v.y);
    }
    // The sets compare floats exactly, so neighbouring pieces must compute a shared edge to the
    // same value; a tiny difference would add an element and show a seam.
    EXPECT_EQ(xs, (std::set<float>{0.0f, 20.0f, 160.0f, 180.0f}));
    // The panel is 60 units high and stands on the window's lower edge at 640, so its top is at
    // 640 - 120 = 520. The caps take 20 pixels at each end.
    EXPECT_EQ(ys, (std::set<float>{520.0f, 540.0f, 620.0f, 640.0f}));

    // Smaller than both caps together: the caps shrink in proportion, nothing folds over.
    nine->setContentSize(Size(10, 10));
    drawFrame();
    xs.clear();
    for (const Vertex& v : backend_.draws()[0].vertices) {
        xs.insert(v.x);
    }
    // Two caps of 10 units share a width of 10, so each gets 5 units, or 10 pixels, and the middle
    // column has no width left.
    EXPECT_EQ(xs, (std::set<float>{0.0f, 10.0f, 20.0f}));
}

TEST_F(SpriteTest, NineSliceFrameFillsOnlyTheOuterBandWithTheNineSliceMapping) {
    writePng("panel.png", 60, 60);  // 30 x 30 design units
    Scale9Sprite* nine = Scale9Sprite::create("panel.png", Rect(0, 0, 30, 30), Rect(10, 10, 10, 10));
    ASSERT_NE(nine, nullptr);
    nine->setContentSize(Size(90, 60));
    nine->setAnchorPoint(Vec2::zero());
    nine->setFrameWidth(4);
    scene_->addChild(nine);
    drawFrame();

    ASSERT_EQ(backend_.draws().size(), 1u);
    const auto& vertices = backend_.draws()[0].vertices;
    // Design x (and y from the top) to the picture's: caps of 10 kept, the middle stretched.
    auto source = [](float d, float length) {
        // The near cap keeps its size, so d is already the picture's coordinate.
        if (d <= 10.0f) {
            return d;
        }
        // The far cap is measured back from the far end: at 86 of 90 the picture's coordinate is
        // 30 - 4 = 26.
        if (d >= length - 10.0f) {
            return 30.0f - (length - d);
        }
        // Between the caps, length - 20 units show the picture's middle 10: at 45 of 90 this gives
        // 10 + 35 * 10 / 70 = 15.
        return 10.0f + (d - 10.0f) * 10.0f / (length - 20.0f);
    };
    // The outer 90 x 60 less the 82 x 52 hole is 1136 square units, times 4 window pixels each,
    // 4544. The area alone would not show where the triangles lie, so the loop below also looks at
    // each corner.
    EXPECT_NEAR(areaOf(vertices), (90.0 * 60.0 - 82.0 * 52.0) * 4.0, 1e-2) << "the band, in window pixels";
    for (const Vertex& v : vertices) {
        const float x = v.x / 2.0f;
        const float yFromTop = (v.y - 520.0f) / 2.0f;
        EXPECT_FALSE(x > 4.0f + kTolerance && x < 86.0f - kTolerance && yFromTop > 4.0f + kTolerance &&
                     yFromTop < 56.0f - kTolerance)
            << "a corner inside the band at " << x << ", " << yFromTop;
        EXPECT_NEAR(v.u, source(x, 90.0f) / 30.0f, kTolerance) << x;
        EXPECT_NEAR(v.v, source(yFromTop, 60.0f) / 30.0f, kTolerance) << yFromTop;
    }
}

// A wall picture whose colour fades with the distance from its outer edge: across the edge
// pieces the texture and the strips must show the same colours.
TEST_F(SpriteTest, NineSliceEdgesAsStripsCarryThePictureColoursAndLeaveCornersTextured) {
    engine::PicturePixels wall;
    wall.width = 60;
    wall.height = 60;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const int fromEdge = std::min({x, y, 59 - x, 59 - y});
            // Alpha falls by 30 a pixel from 255 at the rim to 15 at distance 8 and is held at 0
            // from distance 9 on.
            wall.rgba.insert(wall.rgba.end(),
                             {200, 100, 50, static_cast<std::uint8_t>(std::max(0, 255 - 30 * fromEdge))});
        }
    }
    // Only this file gets pixels in the backend. The other one has a size but no pixels to read
    // colours from, which tests the way back to plain texturing.
    backend_.setPicture(writePng("wall.png", 60, 60), wall);
    writePng("undecoded.png", 60, 60);
    const auto place = [&](const std::string& file) {
        Scale9Sprite* nine = Scale9Sprite::create(file, Rect(0, 0, 30, 30), Rect(10, 10, 10, 10));
        nine->setContentSize(Size(90, 60));
        nine->setAnchorPoint(Vec2::zero());
        nine->setFrameWidth(4);
        nine->setEdgesAsStrips(true);
        scene_->addChild(nine);
        return nine;
    };
    const double band = (90.0 * 60.0 - 82.0 * 52.0) * 4.0;
    // Between the 10-unit corners the top and bottom edges are 70 long and the side edges 40, all
    // 4 thick: 880 square units, 3520 window pixels. The corners keep the remaining 1024 of the
    // band.
    const double edges = (2 * 70.0 * 4.0 + 2 * 40.0 * 4.0) * 4.0;

    Scale9Sprite* undecoded = place("undecoded.png");
    drawFrame();
    ASSERT_EQ(backend_.draws().size(), 1u) << "no pixels: all of it textured, as without strips";
    EXPECT_NEAR(areaOf(backend_.draws()[0].vertices), band, 1e-2);
    undecoded->removeFromParent();

    Scale9Sprite* nine = place("wall.png");
    for (const std::uint8_t opacity : {255, 128}) {
        SCOPED_TRACE(static_cast<int>(opacity));
        nine->setOpacity(opacity);
        drawFrame();
        ASSERT_EQ(backend_.draws().size(), 2u);
        const auto& corners = backend_.draws()[0];
        const auto& strips = backend_.draws()[1];
        EXPECT_EQ(corners.texture, nine->getTexture()->getId());
        EXPECT_EQ(strips.texture, kNoTexture);
        EXPECT_NEAR(areaOf(corners.vertices), band - edges, 1e-2);
        EXPECT_NEAR(areaOf(strips.vertices), edges, 1e-2);
        // The top edge: its picture row at a window row, and the alpha bilinear sampling gives there.
        for (const Vertex& v : strips.vertices) {
            const float row = (v.y - 520.0f);  // picture pixels from the top, two per unit
            // Keeps only the top edge: its 4 units are 8 rows deep and it runs from x 20 to 160,
            // between the corners. The other three edges are covered by the area check alone.
            if (row > 8.0f + kTolerance || v.x < 20.0f - kTolerance || v.x > 160.0f + kTolerance) {
                continue;
            }
            // A texel has its own colour at its centre, so row 0.5 is the first one's 255 and rows
            // above it stay there. At row 2.5 the result is 255 - 30 * 2 = 195, the alpha of the
            // third texel.
            const float alpha = row <= 0.5f ? 255.0f : 255.0f - 30.0f * (row - 0.5f);
            EXPECT_NEAR(v.color.a, std::max(0.0f, alpha) * static_cast<float>(opacity) / 255.0f, 1.01f)
                << row;
            EXPECT_EQ(v.color.r, 200);
            EXPECT_EQ(v.color.g, 100);
            EXPECT_EQ(v.color.b, 50);
        }
    }
}

// A mostly transparent cell of a sheet, drawn mirrored as the corner controllers are.
TEST_F(SpriteTest, TrimmedSpriteFillsOnlyAroundItsVisiblePixelsWithTheWholeRectanglesMapping) {
    engine::PicturePixels sheet;
    sheet.width = 80;
    sheet.height = 40;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x) {
            // Row 0 has 40 visible texels and row 39 has one, 820 of the cell's 1600. The visible
            // share is thus a little over half, which sets the limits of 0.5 and 0.6 on the
            // trimmed area below.
            const bool visible = x >= 40 && x - 40 < 40 - y;  // the second cell's upper left half
            sheet.rgba.insert(sheet.rgba.end(), {10, 20, 30, static_cast<std::uint8_t>(visible ? 200 : 0)});
        }
    }
    backend_.setPicture(writePng("sheet.png", 80, 40), sheet);
    writePng("undecoded.png", 80, 40);
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        Sprite* whole = Sprite::create("undecoded.png", Rect(20, 0, 20, 20));
        Sprite* trimmed = Sprite::create("sheet.png", Rect(20, 0, 20, 20));
        // Both sprites lie in the same place, and the order they are added in makes the untrimmed
        // one the first draw.
        for (Sprite* s : {whole, trimmed}) {
            s->setTrimmedToVisiblePixels(true);
            s->setFlippedX(flipped);
            s->setAnchorPoint(Vec2::zero());
            s->setPosition(100, 100);
            scene_->addChild(s);
        }
        drawFrame();
        ASSERT_EQ(backend_.draws().size(), 2u) << "same texture size, two files: two draws";
        const auto& quad = backend_.draws()[0].vertices;
        const auto& fan = backend_.draws()[1].vertices;
        EXPECT_NEAR(areaOf(quad), 40.0 * 40.0, 1e-2) << "no pixels: the whole rectangle";
        EXPECT_LT(areaOf(fan), 0.6 * 40.0 * 40.0);
        EXPECT_GT(areaOf(fan), 0.5 * 40.0 * 40.0);
        // Every corner keeps the whole quad's mapping of window pixels to the picture.
        for (const Vertex& v : fan) {
            const float fx = (v.x - 200.0f) / 40.0f;
            const float fy = (440.0f - v.y) / 40.0f;  // window y grows downwards
            // The cell is the right half of the sheet, so u starts at 0.5. Mirroring turns the
            // fraction round within the cell: a quarter of the way across, u is 0.5 + 0.5 * 0.75 =
            // 0.875.
            EXPECT_NEAR(v.u, 0.5f + 0.5f * (flipped ? 1.0f - fx : fx), 1e-4f);
            EXPECT_NEAR(v.v, 1.0f - fy, 1e-4f);
            // The picture's alpha of 200 comes from the texture, so the vertices must not carry it
            // a second time.
            EXPECT_EQ(v.color.a, 255);
        }
        whole->removeFromParent();
        trimmed->removeFromParent();
    }
}

// A text texture's content size is its pixels divided by the window scale, and the quad
// maps that size back; at many scales the far edge came out a hair above 1, which SDL
// refuses to draw.
TEST_F(SpriteTest, WholeTextureAtAnyContentScaleKeepsCoordinatesWithinZeroToOne) {
    const float scales[] = {1.1666666f, 1.0416666f, 0.6666666f, 2.3333333f, 1.4229166f, 7.9999f};
    const int widths[] = {103, 75, 137, 1, 511};
    for (const float scale : scales) {
        for (const int width : widths) {
            RefPtr<Texture2D> texture(Texture2D::create(&backend_, {7, width, 14}, scale));
            ASSERT_TRUE(texture);
            std::vector<Vertex> quad;
            const Size size = texture->getContentSize();
            appendTexturedQuad(quad, Rect(Vec2::zero(), size), *texture, Rect(Vec2::zero(), size),
                               Color4B(255, 255, 255, 255));
            const Bounds b = boundsOf(quad);
            EXPECT_GE(b.minU, 0.0f);
            EXPECT_GE(b.minV, 0.0f);
            // No tolerance here, since the smallest excess above 1 is what matters. The near
            // checks after it keep the far edge from being pulled in visibly to meet the limit.
            EXPECT_LE(b.maxU, 1.0f) << "scale " << scale << ", width " << width;
            EXPECT_LE(b.maxV, 1.0f) << "scale " << scale << ", width " << width;
            EXPECT_NEAR(b.maxU, 1.0f, kTolerance);
            EXPECT_NEAR(b.maxV, 1.0f, kTolerance);
        }
    }
}
