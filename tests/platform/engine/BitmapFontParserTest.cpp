/*
 * Feeds the bitmap font parser one small valid descriptor and many damaged forms of it. The valid
 * text is the base for everything: one test reads its values back, one swaps single pieces for bad
 * ones, and one damages it at random. A failed parse must return nothing and leave a message in
 * error(). A successful one must hold only glyphs that fit the page and name a page that exists.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/engine/BitmapFontParser.h"

using engine::BitmapFontParser;

namespace {

// The text mixes line endings, has quoted values with spaces, a negative size, and a space glyph
// without offsets or page. The malformed cases below search for exact pieces of it, spacing
// included, so a change here must be carried over to them.
const std::string kFont =
    "info face=\"LCD Mono\" size=-16 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1 packed=0\r\n"
    "page id=0 file=\"lcd page.png\"\n"
    "chars count=3\n"
    "char id=48   x=0  y=0  width=10 height=16 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15\n"
    "char id=49   x=10 y=0  width=10 height=16 xoffset=0 yoffset=2 xadvance=12 page=0 chnl=15\n"
    "char id=32   x=0  y=0  width=0  height=0  xadvance=6\n"
    "kernings count=1\n"
    "kerning first=48 second=49 amount=-2\n";

}  // namespace

TEST(BitmapFontParser, ReadsInfoCommonPagesGlyphsAndKerning) {
    BitmapFontParser parser;
    const auto font = parser.parse(kFont);
    ASSERT_TRUE(font) << parser.error();
    EXPECT_EQ(font->face, "LCD Mono");
    // The descriptor says size=-16; the parser keeps the magnitude.
    EXPECT_EQ(font->size, 16);
    EXPECT_EQ(font->lineHeight, 20);
    EXPECT_EQ(font->base, 16);
    EXPECT_EQ(font->scaleW, 64);
    EXPECT_EQ(font->scaleH, 32);
    ASSERT_EQ(font->pages.size(), 1u);
    EXPECT_EQ(font->pages[0], "lcd page.png");
    EXPECT_EQ(font->glyphs.size(), 3u);
    const auto* one = font->glyph('1');
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->x, 10);
    EXPECT_EQ(one->width, 10);
    EXPECT_EQ(one->height, 16);
    EXPECT_EQ(one->yOffset, 2);
    EXPECT_EQ(one->xAdvance, 12);
    EXPECT_EQ(font->glyph('0')->xOffset, 1);
    EXPECT_EQ(font->glyph(' ')->xOffset, 0) << "offsets default to zero";
    EXPECT_EQ(font->glyph('2'), nullptr);
    // A kerning pair is ordered: 48 then 49 is '0' then '1', so the reverse pair has no entry and
    // gives 0.
    EXPECT_EQ(font->kerningAmount('0', '1'), -2);
    EXPECT_EQ(font->kerningAmount('1', '0'), 0);
}

TEST(BitmapFontParser, RejectsMalformedInput) {
    // Changes the first match only. A piece that is not in kFont makes find return npos, and
    // replace then throws instead of quietly testing the undamaged text.
    auto replaced = [](const std::string& from, const std::string& to) {
        std::string s = kFont;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Each case breaks one thing. The limits come from the 64 x 32 page: x=60 plus width 10 ends
    // at 70, and a height of 33 is one row too many. 1114112 is one past the last Unicode code
    // point. The explicit lengths 7 and 8 keep zero bytes in the strings, which would otherwise
    // end there.
    const std::pair<std::string, std::string> cases[] = {
        {"empty", ""},
        {"binary descriptor", std::string("BMF\x03\x01\x00\x00", 7)},
        {"no common line",
         replaced("common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1 packed=0\r\n", "")},
        {"missing page", replaced("page id=0 file=\"lcd page.png\"\n", "")},
        {"page id beyond the page count", replaced("page id=0", "page id=1")},
        {"page without file", replaced("file=\"lcd page.png\"", "")},
        {"unclosed quote", replaced("\"lcd page.png\"", "\"lcd page.png")},
        {"glyph beyond the page width", replaced("x=10 y=0  width=10", "x=60 y=0  width=10")},
        {"glyph beyond the page height", replaced("height=16 xoffset=0", "height=33 xoffset=0")},
        {"negative glyph position", replaced("x=10", "x=-1")},
        {"glyph on an unknown page",
         replaced("xadvance=12 page=0 chnl=15\nchar id=49", "xadvance=12 page=3 chnl=15\nchar id=49")},
        {"glyph without width", replaced("width=10 height=16 xoffset=1", "height=16 xoffset=1")},
        {"number with junk",
         replaced("xadvance=12 page=0 chnl=15\nchar id=49", "xadvance=12x page=0 chnl=15\nchar id=49")},
        {"number overflowing", replaced("lineHeight=20", "lineHeight=99999999999999999999999")},
        {"zero line height", replaced("lineHeight=20", "lineHeight=0")},
        {"too many pages", replaced("pages=1", "pages=100000")},
        {"code point out of range", replaced("char id=32", "char id=1114112")},
        {"truncated mid-file", kFont.substr(0, kFont.find("char id=48"))},
        {"truncated inside a glyph", kFont.substr(0, kFont.find("height=16"))},
        {"control byte", replaced("LCD Mono", std::string("LCD\0Mono", 8))},
        {"kerning without amount", replaced(" amount=-2", "")},
    };
    for (const auto& [what, text] : cases) {
        // A new parser for each case, so an error message left by the case before cannot satisfy
        // the check.
        BitmapFontParser parser;
        EXPECT_FALSE(parser.parse(text)) << what;
        EXPECT_FALSE(parser.error().empty()) << what;
    }
}

// The seed is fixed, so a failing round comes out the same on the next run.
TEST(BitmapFontParser, RandomDamageNeverBreaksTheParser) {
    // Run under the sanitizers this catches reads past the end of a line or the input.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string text = kFont;
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = random() % text.size();
            // Overwrite one byte, erase one to eight, or cut off the rest. An erase near the end
            // simply stops at the end of the string.
            switch (random() % 3) {
                case 0:
                    text[at] = static_cast<char>(random() % 256);
                    break;
                case 1:
                    text.erase(at, 1 + random() % 8);
                    break;
                default:
                    text.resize(at);
                    break;
            }
            // Another edit would take a remainder by a size of zero.
            if (text.empty()) {
                break;
            }
        }
        BitmapFontParser parser;
        const auto font = parser.parse(text);
        // Damage may leave the text valid, so both outcomes are accepted, but each has its own
        // conditions to meet.
        if (font) {
            for (const auto& [id, glyph] : font->glyphs) {
                EXPECT_LE(glyph.x + glyph.width, font->scaleW);
                EXPECT_LE(glyph.y + glyph.height, font->scaleH);
                // The cast also catches a negative page, which would become a huge number and fail
                // the comparison.
                EXPECT_LT(static_cast<std::size_t>(glyph.page), font->pages.size());
            }
        } else {
            EXPECT_FALSE(parser.error().empty());
        }
    }
}
