/*
 * Turns the text form of a bitmap font descriptor into a BitmapFont, one line at a time. parse()
 * resets state_, screens the whole input for size and control bytes, then has each line split into
 * a tag and attributes and passed to the reader for that tag. The common line has to precede page
 * and char lines, because its sizes and page count are the limits they are checked against. The
 * first failure stores a message in error_ and ends the parse without a font; isComplete() makes
 * the checks that need the whole file.
 */
#include "platform/engine/BitmapFontParser.h"

#include <charconv>
#include <limits>

namespace engine {

namespace {

constexpr long kMaxCodePoint = 0x10FFFF;

bool isSpace(char c) {
    // '\r' counts as space, so lines ending in "\r\n" parse like those ending in '\n'.
    return c == ' ' || c == '\t' || c == '\r';
}

using Attribute = BitmapFontParser::Attribute;

// Splits one line into its tag and attributes; false on an unclosed quote.
bool tokenize(std::string_view line, std::string_view& tag, std::vector<Attribute>& attributes) {
    // The caller's vector is reused from line to line, so the previous line's attributes must go.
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
    // Empty for a blank line, which readLine() then ignores.
    tag = line.substr(tagStart, i - tagStart);
    // Example: char id=65 x="10" gives the tag char and the pairs id/65 and x/10. Each round
    // consumes at least one character, either of a key or the '=' itself, so the loop ends on
    // malformed lines too.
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
            // A quoted value may hold spaces and '='. There is no escape: the next quote closes
            // it. With quotes at 5 and 9, the value is the 3 characters from 6 to 8.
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
    // When a key is repeated on a line, its first value wins.
    for (const auto& a : attributes) {
        if (a.key == key) {
            return &a;
        }
    }
    return nullptr;
}

// Missing is kept apart from Bad because optional() accepts the one but not the other.
enum class Read { Ok, Missing, Bad };

// Reads an integer attribute within [low, high]; a missing optional one keeps out as is.
Read readInt(const std::vector<Attribute>& attributes, std::string_view key, long low, long high, long& out) {
    const Attribute* a = findAttribute(attributes, key);
    if (a == nullptr) {
        return Read::Missing;
    }
    long value = 0;
    const char* end = a->value.data() + a->value.size();
    // from_chars skips no leading space and takes no plus sign, and it reports overflow through
    // ec. Comparing ptr with end rejects trailing characters, as in "12px".
    auto [ptr, ec] = std::from_chars(a->value.data(), end, value);
    if (ec != std::errc() || ptr != end || a->value.empty() || value < low || value > high) {
        return Read::Bad;
    }
    // Written only on success, so the caller's default also survives a Bad read.
    out = value;
    return Read::Ok;
}

}  // namespace

const BitmapGlyph* BitmapFont::glyph(std::uint32_t id) const {
    auto it = glyphs.find(id);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BitmapFont::kerningAmount(std::uint32_t first, std::uint32_t second) const {
    // The pair is ordered: an amount for (65, 86) says nothing about (86, 65).
    auto it = kerning.find({first, second});
    return it == kerning.end() ? 0 : it->second;
}

bool BitmapFontParser::fail(std::string message) {
    // Always false, so a caller can record the error and leave in one statement.
    error_ = std::move(message);
    return false;
}

std::optional<BitmapFont> BitmapFontParser::parse(std::string_view text) {
    error_.clear();
    // A fresh state lets the same parser be used again, whether the last parse failed or had its
    // font moved out.
    state_ = State{};
    if (!acceptsInput(text)) {
        return std::nullopt;
    }
    std::string_view rest = text;
    while (!rest.empty()) {
        ++state_.lineNumber;
        // Without a further '\n', eol is npos and substr takes all that is left. A final '\n'
        // leaves rest empty and so adds no extra line.
        const std::size_t eol = rest.find('\n');
        const std::string_view line = rest.substr(0, eol);
        rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 1);
        if (!readLine(line)) {
            return std::nullopt;
        }
    }
    if (!isComplete()) {
        return std::nullopt;
    }
    return std::move(state_.font);
}

bool BitmapFontParser::acceptsInput(std::string_view text) {
    if (text.size() > kMaxInputSize) {
        return fail("font file too large");
    }
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass as control bytes;
        // the cast keeps UTF-8 names acceptable.
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n' && c != '\t' && c != '\r') || u == 0x7f) {
            return fail("font file holds control bytes (binary descriptors are not read)");
        }
    }
    return true;
}

bool BitmapFontParser::readLine(std::string_view line) {
    if (!tokenize(line, state_.tag, state_.attributes)) {
        return failOnLine("unclosed quote");
    }
    const std::string_view tag = state_.tag;
    if (tag == "info") {
        return readInfo();
    }
    if (tag == "common") {
        return readCommon();
    }
    if (tag == "page") {
        return readPage();
    }
    if (tag == "char") {
        return readChar();
    }
    if (tag == "kerning") {
        return readKerning();
    }
    // Other tags are skipped without error, for example a "chars" line, which does not match
    // "char".
    return true;
}

bool BitmapFontParser::readInfo() {
    if (const Attribute* face = findAttribute(state_.attributes, "face")) {
        state_.font.face = std::string(face->value);
    }
    long size = 0;
    if (!optional("size", -kMaxDimension, kMaxDimension, size)) {
        return false;
    }
    // The sign is dropped, so -32 is stored as 32; a line without a size stores 0.
    state_.font.size = static_cast<int>(size < 0 ? -size : size);
    return true;
}

bool BitmapFontParser::readCommon() {
    constexpr long kDim = kMaxDimension;
    long lineHeight = 0, base = 0, scaleW = 0, scaleH = 0;
    if (!required("lineHeight", 1, kDim, lineHeight) || !required("base", 0, kDim, base) ||
        !required("scaleW", 1, kDim, scaleW) || !required("scaleH", 1, kDim, scaleH) ||
        !required("pages", 1, kMaxPages, state_.pageCount)) {
        return false;
    }
    // A second common line could change the limits that earlier pages and glyphs were checked
    // against.
    if (state_.haveCommon) {
        return failOnLine("second common line");
    }
    state_.haveCommon = true;
    BitmapFont& font = state_.font;
    font.lineHeight = static_cast<int>(lineHeight);
    font.base = static_cast<int>(base);
    font.scaleW = static_cast<int>(scaleW);
    font.scaleH = static_cast<int>(scaleH);
    // Pages are indexed by id, so both lists get their full length now, and pageSeen records which
    // entries a page line has filled.
    font.pages.resize(static_cast<std::size_t>(state_.pageCount));
    state_.pageSeen.assign(static_cast<std::size_t>(state_.pageCount), false);
    return true;
}

bool BitmapFontParser::readPage() {
    if (!state_.haveCommon) {
        return failOnLine("page before common");
    }
    long id = 0;
    // With a page count of 2, ids 0 and 1 pass. This bound is what keeps the two indexed writes
    // below inside their vectors.
    if (!required("id", 0, state_.pageCount - 1, id)) {
        return false;
    }
    const Attribute* file = findAttribute(state_.attributes, "file");
    if (file == nullptr || file->value.empty()) {
        return failOnLine("page without file");
    }
    state_.font.pages[static_cast<std::size_t>(id)] = std::string(file->value);
    state_.pageSeen[static_cast<std::size_t>(id)] = true;
    return true;
}

bool BitmapFontParser::readChar() {
    if (!state_.haveCommon) {
        return failOnLine("char before common");
    }
    constexpr long kDim = kMaxDimension;
    BitmapFont& font = state_.font;
    long id = 0, x = 0, y = 0, w = 0, h = 0, xOffset = 0, yOffset = 0, xAdvance = 0, page = 0;
    // The order matters: x and y must be read before width and height, whose upper limits depend
    // on them. With scaleW 256 and x 250, a width of up to 6 passes, which keeps the glyph's
    // rectangle within the page.
    if (!required("id", 0, kMaxCodePoint, id) || !required("x", 0, font.scaleW, x) ||
        !required("y", 0, font.scaleH, y) || !required("width", 0, font.scaleW - x, w) ||
        !required("height", 0, font.scaleH - y, h) || !required("xadvance", -kDim, kDim, xAdvance) ||
        !optional("xoffset", -kDim, kDim, xOffset) || !optional("yoffset", -kDim, kDim, yOffset) ||
        !optional("page", 0, state_.pageCount - 1, page)) {
        return false;
    }
    // Checked before the insertion, so at the limit even a repeated id is refused; below it, a
    // repeated id replaces the earlier glyph.
    if (font.glyphs.size() >= kMaxGlyphs) {
        return fail("too many glyphs");
    }
    font.glyphs[static_cast<std::uint32_t>(id)] =
        BitmapGlyph{static_cast<int>(x),        static_cast<int>(y),       static_cast<int>(w),
                    static_cast<int>(h),        static_cast<int>(xOffset), static_cast<int>(yOffset),
                    static_cast<int>(xAdvance), static_cast<int>(page)};
    return true;
}

bool BitmapFontParser::readKerning() {
    long first = 0, second = 0, amount = 0;
    if (!required("first", 0, kMaxCodePoint, first) || !required("second", 0, kMaxCodePoint, second) ||
        !required("amount", -kMaxDimension, kMaxDimension, amount)) {
        return false;
    }
    // As with glyphs, a full table refuses a repeated pair too, while below the limit the later
    // amount replaces the earlier one.
    if (state_.font.kerning.size() >= kMaxKerningPairs) {
        return fail("too many kerning pairs");
    }
    state_.font.kerning[{static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second)}] =
        static_cast<int>(amount);
    return true;
}

bool BitmapFontParser::isComplete() {
    if (!state_.haveCommon) {
        return fail("no common line");
    }
    // Only now can a gap be known, since page lines may come in any order after common.
    for (std::size_t i = 0; i < state_.pageSeen.size(); ++i) {
        if (!state_.pageSeen[i]) {
            return fail("page " + std::to_string(i) + " missing");
        }
    }
    if (state_.font.glyphs.empty()) {
        return fail("no glyphs");
    }
    return true;
}

bool BitmapFontParser::required(std::string_view key, long low, long high, long& out) {
    const Read read = readInt(state_.attributes, key, low, high, out);
    if (read == Read::Ok) {
        return true;
    }
    return failOnLine(std::string(state_.tag) + " " + std::string(key) +
                      (read == Read::Missing ? " missing" : " malformed or out of range"));
}

bool BitmapFontParser::optional(std::string_view key, long low, long high, long& out) {
    // A missing key passes and leaves out at the caller's default; a value that is present but
    // malformed still fails the parse.
    if (readInt(state_.attributes, key, low, high, out) == Read::Bad) {
        return failOnLine(std::string(state_.tag) + " " + std::string(key) + " malformed or out of range");
    }
    return true;
}

bool BitmapFontParser::failOnLine(const std::string& message) {
    return fail("line " + std::to_string(state_.lineNumber) + ": " + message);
}

}  // namespace engine
