/*
 * Checks that the LCD font's description and its page picture agree, and that the digits can be
 * read. Both tests parse the .fnt text, open the page it names and use the glyph rectangles to
 * look up pixels in that page. The first goes through all size tiers and the second compares the
 * digits of the first tier with one another.
 */
#include <gtest/gtest.h>

#include <string>

#include "assets/ResourceFiles.h"
#include "platform/engine/BitmapFontParser.h"

namespace assets_test {
namespace {

TEST(LcdFont, ParsesAndCoversTheDigitsWithGlyphsInsideItsPage) {
    int smallLineHeight = 0;
    for (const Tier& tier : kTiers) {
        const std::vector<std::uint8_t> bytes = readBytes(tierFile(tier, "lcd-font.fnt"));
        engine::BitmapFontParser parser;
        const auto font = parser.parse(std::string(bytes.begin(), bytes.end()));
        ASSERT_TRUE(font.has_value()) << tier.name << ": " << parser.error();
        ASSERT_EQ(font->pages.size(), 1u);

        const Picture page(tierFile(tier, font->pages[0]));
        ASSERT_TRUE(page.ok()) << tier.name << "/" << font->pages[0];
        EXPECT_EQ(page.width(), font->scaleW);
        EXPECT_EQ(page.height(), font->scaleH);

        if (tier.scale == 1) {
            // The tier with scale 1 must come before the others in kTiers, because they are
            // measured against this height; until it is set, the expected height is 0.
            smallLineHeight = font->lineHeight;
        }
        // Glyphs grow with the tier, so the digits have the same size on screen.
        EXPECT_EQ(font->lineHeight, smallLineHeight * tier.scale) << tier.name;

        int width = -1;
        for (char c = '0'; c <= '9'; ++c) {
            const engine::BitmapGlyph* g = font->glyph(static_cast<std::uint32_t>(c));
            ASSERT_NE(g, nullptr) << tier.name << " lacks " << c;
            EXPECT_GE(g->x, 0);
            EXPECT_GE(g->y, 0);
            // The far edge is exclusive, so a glyph may end exactly at the border of the page.
            EXPECT_LE(g->x + g->width, page.width()) << c;
            EXPECT_LE(g->y + g->height, page.height()) << c;
            EXPECT_LE(g->yOffset + g->height, font->lineHeight) << c;
            // An advance below the width would let a digit run into the next one.
            EXPECT_GE(g->xAdvance, g->width) << c;
            // Digits share one width, so "10" and "11" line up on the display.
            if (width < 0) {
                width = g->xAdvance;
            }
            EXPECT_EQ(g->xAdvance, width) << c;
            int lit = 0;
            for (int y = g->y; y < g->y + g->height; ++y) {
                for (int x = g->x; x < g->x + g->width; ++x) {
                    lit += page.alpha(x, y) > 200 ? 1 : 0;
                }
            }
            // More than a twelfth of the glyph must be nearly opaque: a 12 by 24 glyph has 288
            // pixels and needs at least 25.
            EXPECT_GT(lit, g->width * g->height / 12) << tier.name << " glyph " << c << " is empty";
        }
    }
}

// "8" lights every segment and "1" only two, so their glyphs must differ in what they light.
TEST(LcdFont, DigitsShowTheirSegments) {
    const Tier& tier = kTiers[0];
    const std::vector<std::uint8_t> bytes = readBytes(tierFile(tier, "lcd-font.fnt"));
    engine::BitmapFontParser parser;
    const auto font = parser.parse(std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(font.has_value()) << parser.error();
    const Picture page(tierFile(tier, font->pages[0]));
    ASSERT_TRUE(page.ok());
    // Counts nearly opaque pixels in a digit's rectangle and relies on the glyph being present.
    auto lit = [&](char c) {
        const engine::BitmapGlyph* g = font->glyph(static_cast<std::uint32_t>(c));
        int count = 0;
        for (int y = g->y; y < g->y + g->height; ++y) {
            for (int x = g->x; x < g->x + g->width; ++x) {
                count += page.alpha(x, y) > 200 ? 1 : 0;
            }
        }
        return count;
    };
    // Seven segments against two leave room for a factor of three, as 3 times 2 is 6. The next
    // checks follow the same count: "0" lights six segments and "7" fewer.
    EXPECT_GT(lit('8'), 3 * lit('1'));
    EXPECT_GT(lit('8'), lit('0'));
    EXPECT_GT(lit('0'), lit('7'));
}

}  // namespace
}  // namespace assets_test
