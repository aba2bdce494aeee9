#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// One glyph of a bitmap font, in the pixels of its page.
struct BitmapGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;  // from the top of the line to the top of the glyph
    int xAdvance = 0;
    int page = 0;
};

struct BitmapFont {
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;  // page size in pixels
    int scaleH = 0;
    std::vector<std::string> pages;  // file names by page id, relative to the .fnt file
    std::unordered_map<std::uint32_t, BitmapGlyph> glyphs;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> kerning;

    const BitmapGlyph* glyph(std::uint32_t id) const;
    int kerningAmount(std::uint32_t first, std::uint32_t second) const;
};

// Reads the text form of the BMFont descriptor: lines "info", "common", "page", "chars",
// "char" and "kerning", each a tag followed by key=value pairs (values may be quoted).
// Unknown tags and keys are skipped.
//
// Any input is safe to pass. The result is nothing, with a reason in error(), when a
// required line or key is missing, a number is malformed or out of range, a page is
// missing, a glyph lies outside its page or refers to an unknown page, a quote is not
// closed, the input holds control bytes or exceeds the size and count limits.
class BitmapFontParser {
public:
    static constexpr std::size_t kMaxInputSize = 4 << 20;
    static constexpr int kMaxPages = 16;
    static constexpr std::size_t kMaxGlyphs = 65536;
    static constexpr std::size_t kMaxKerningPairs = 65536;
    static constexpr int kMaxDimension = 16384;

    std::optional<BitmapFont> parse(std::string_view text);
    const std::string& error() const { return error_; }

    // One key=value pair of a line, viewing the text being parsed.
    struct Attribute {
        std::string_view key;
        std::string_view value;
    };

private:
    // What a parse has read so far.
    struct State {
        BitmapFont font;
        long pageCount = 0;
        bool haveCommon = false;
        std::vector<bool> pageSeen;
        std::string_view tag;  // of the line being read
        std::vector<Attribute> attributes;
        std::size_t lineNumber = 0;
    };

    // Each step returns false with error_ set when the font cannot be read.
    bool acceptsInput(std::string_view text);
    bool readLine(std::string_view line);
    bool readInfo();
    bool readCommon();
    bool readPage();
    bool readChar();
    bool readKerning();
    bool isComplete();

    // An integer attribute of the line within [low, high]; an optional one may be absent,
    // which leaves out as it was.
    bool required(std::string_view key, long low, long high, long& out);
    bool optional(std::string_view key, long low, long high, long& out);
    bool failOnLine(const std::string& message);
    bool fail(std::string message);

    State state_;
    std::string error_;
};

}  // namespace engine
