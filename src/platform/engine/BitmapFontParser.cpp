#include "platform/engine/BitmapFontParser.h"

#include <charconv>
#include <limits>

namespace engine {

namespace {

constexpr long kMaxCodePoint = 0x10FFFF;

struct Attribute {
    std::string_view key;
    std::string_view value;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits one line into its tag and attributes; false on an unclosed quote.
bool tokenize(std::string_view line, std::string_view& tag, std::vector<Attribute>& attributes) {
    attributes.clear();
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && isSpace(line[i])) {
            ++i;
        }
    };
    skipSpace();
    const std::size_t tagStart = i;
    while (i < line.size() && !isSpace(line[i])) {
        ++i;
    }
    tag = line.substr(tagStart, i - tagStart);
    while (true) {
        skipSpace();
        if (i >= line.size()) {
            return true;
        }
        const std::size_t keyStart = i;
        while (i < line.size() && !isSpace(line[i]) && line[i] != '=') {
            ++i;
        }
        const std::string_view key = line.substr(keyStart, i - keyStart);
        if (i >= line.size() || line[i] != '=') {
            continue;  // a bare word carries nothing we read
        }
        ++i;
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                return false;
            }
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const std::size_t valueStart = i;
            while (i < line.size() && !isSpace(line[i])) {
                ++i;
            }
            value = line.substr(valueStart, i - valueStart);
        }
        attributes.push_back({key, value});
    }
}

const Attribute* findAttribute(const std::vector<Attribute>& attributes, std::string_view key) {
    for (const auto& a : attributes) {
        if (a.key == key) {
            return &a;
        }
    }
    return nullptr;
}

enum class Read { Ok, Missing, Bad };

// Reads an integer attribute within [low, high]; a missing optional one keeps out as is.
Read readInt(const std::vector<Attribute>& attributes, std::string_view key, long low, long high, long& out) {
    const Attribute* a = findAttribute(attributes, key);
    if (a == nullptr) {
        return Read::Missing;
    }
    long value = 0;
    const char* end = a->value.data() + a->value.size();
    auto [ptr, ec] = std::from_chars(a->value.data(), end, value);
    if (ec != std::errc() || ptr != end || a->value.empty() || value < low || value > high) {
        return Read::Bad;
    }
    out = value;
    return Read::Ok;
}

}  // namespace

const BitmapGlyph* BitmapFont::glyph(std::uint32_t id) const {
    auto it = glyphs.find(id);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BitmapFont::kerningAmount(std::uint32_t first, std::uint32_t second) const {
    auto it = kerning.find({first, second});
    return it == kerning.end() ? 0 : it->second;
}

bool BitmapFontParser::fail(std::string message) {
    error_ = std::move(message);
    return false;
}

std::optional<BitmapFont> BitmapFontParser::parse(std::string_view text) {
    error_.clear();
    if (text.size() > kMaxInputSize) {
        fail("font file too large");
        return std::nullopt;
    }
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n' && c != '\t' && c != '\r') || u == 0x7f) {
            fail("font file holds control bytes (binary descriptors are not read)");
            return std::nullopt;
        }
    }

    constexpr long kDim = kMaxDimension;
    BitmapFont font;
    long pageCount = 0;
    bool haveCommon = false;
    std::vector<bool> pageSeen;
    std::vector<Attribute> attributes;
    std::string_view tag;
    std::size_t lineNumber = 0;

    // Reads a required integer, failing the parse with the line number when absent or bad.
    auto required = [&](std::string_view key, long low, long high, long& out) {
        const Read r = readInt(attributes, key, low, high, out);
        if (r == Read::Ok) {
            return true;
        }
        return fail("line " + std::to_string(lineNumber) + ": " + std::string(tag) + " " + std::string(key) +
                    (r == Read::Missing ? " missing" : " malformed or out of range"));
    };
    auto optional = [&](std::string_view key, long low, long high, long& out) {
        if (readInt(attributes, key, low, high, out) == Read::Bad) {
            return fail("line " + std::to_string(lineNumber) + ": " + std::string(tag) + " " +
                        std::string(key) + " malformed or out of range");
        }
        return true;
    };

    std::string_view rest = text;
    while (!rest.empty()) {
        ++lineNumber;
        const std::size_t eol = rest.find('\n');
        const std::string_view line = rest.substr(0, eol);
        rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 1);
        if (!tokenize(line, tag, attributes)) {
            fail("line " + std::to_string(lineNumber) + ": unclosed quote");
            return std::nullopt;
        }

        if (tag == "info") {
            if (const Attribute* face = findAttribute(attributes, "face")) {
                font.face = std::string(face->value);
            }
            long size = 0;
            if (!optional("size", -kDim, kDim, size)) {
                return std::nullopt;
            }
            font.size = static_cast<int>(size < 0 ? -size : size);
        } else if (tag == "common") {
            long lineHeight = 0, base = 0, scaleW = 0, scaleH = 0;
            if (!required("lineHeight", 1, kDim, lineHeight) || !required("base", 0, kDim, base) ||
                !required("scaleW", 1, kDim, scaleW) || !required("scaleH", 1, kDim, scaleH) ||
                !required("pages", 1, kMaxPages, pageCount)) {
                return std::nullopt;
            }
            if (haveCommon) {
                fail("line " + std::to_string(lineNumber) + ": second common line");
                return std::nullopt;
            }
            haveCommon = true;
            font.lineHeight = static_cast<int>(lineHeight);
            font.base = static_cast<int>(base);
            font.scaleW = static_cast<int>(scaleW);
            font.scaleH = static_cast<int>(scaleH);
            font.pages.resize(static_cast<std::size_t>(pageCount));
            pageSeen.assign(static_cast<std::size_t>(pageCount), false);
        } else if (tag == "page") {
            if (!haveCommon) {
                fail("line " + std::to_string(lineNumber) + ": page before common");
                return std::nullopt;
            }
            long id = 0;
            if (!required("id", 0, pageCount - 1, id)) {
                return std::nullopt;
            }
            const Attribute* file = findAttribute(attributes, "file");
            if (file == nullptr || file->value.empty()) {
                fail("line " + std::to_string(lineNumber) + ": page without file");
                return std::nullopt;
            }
            font.pages[static_cast<std::size_t>(id)] = std::string(file->value);
            pageSeen[static_cast<std::size_t>(id)] = true;
        } else if (tag == "char") {
            if (!haveCommon) {
                fail("line " + std::to_string(lineNumber) + ": char before common");
                return std::nullopt;
            }
            long id = 0, x = 0, y = 0, w = 0, h = 0, xOffset = 0, yOffset = 0, xAdvance = 0, page = 0;
            if (!required("id", 0, kMaxCodePoint, id) || !required("x", 0, font.scaleW, x) ||
                !required("y", 0, font.scaleH, y) || !required("width", 0, font.scaleW - x, w) ||
                !required("height", 0, font.scaleH - y, h) || !required("xadvance", -kDim, kDim, xAdvance) ||
                !optional("xoffset", -kDim, kDim, xOffset) || !optional("yoffset", -kDim, kDim, yOffset) ||
                !optional("page", 0, pageCount - 1, page)) {
                return std::nullopt;
            }
            if (font.glyphs.size() >= kMaxGlyphs) {
                fail("too many glyphs");
                return std::nullopt;
            }
            font.glyphs[static_cast<std::uint32_t>(id)] =
                BitmapGlyph{static_cast<int>(x),        static_cast<int>(y),       static_cast<int>(w),
                            static_cast<int>(h),        static_cast<int>(xOffset), static_cast<int>(yOffset),
                            static_cast<int>(xAdvance), static_cast<int>(page)};
        } else if (tag == "kerning") {
            long first = 0, second = 0, amount = 0;
            if (!required("first", 0, kMaxCodePoint, first) ||
                !required("second", 0, kMaxCodePoint, second) || !required("amount", -kDim, kDim, amount)) {
                return std::nullopt;
            }
            if (font.kerning.size() >= kMaxKerningPairs) {
                fail("too many kerning pairs");
                return std::nullopt;
            }
            font.kerning[{static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second)}] =
                static_cast<int>(amount);
        }
    }

    if (!haveCommon) {
        fail("no common line");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < pageSeen.size(); ++i) {
        if (!pageSeen[i]) {
            fail("page " + std::to_string(i) + " missing");
            return std::nullopt;
        }
    }
    if (font.glyphs.empty()) {
        fail("no glyphs");
        return std::nullopt;
    }
    return font;
}

}  // namespace engine
