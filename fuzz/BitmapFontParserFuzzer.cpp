// Feeds arbitrary text to the bitmap-font reader. A font it returns must keep the promises
// the renderer relies on: every glyph inside its page, every page named.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/engine/BitmapFontParser.h"

// A rejected input must carry a reason and an accepted one must pass the checks below. Either
// failure aborts, which libFuzzer records as a crash, while 0 means the input was handled.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::BitmapFontParser parser;
    const auto font = parser.parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!font) {
        if (parser.error().empty()) {
            std::fprintf(stderr, "font fuzzer: rejected without a reason\n");
            std::abort();
        }
        return 0;
    }
    const int pages = static_cast<int>(font->pages.size());
    if (pages < 1 || font->scaleW < 1 || font->scaleH < 1 || font->glyphs.empty()) {
        std::fprintf(stderr, "font fuzzer: accepted a font without pages, size or glyphs\n");
        std::abort();
    }
    for (const auto& name : font->pages) {
        if (name.empty()) {
            std::fprintf(stderr, "font fuzzer: accepted a page without a file name\n");
            std::abort();
        }
    }
    for (const auto& [id, g] : font->glyphs) {
        // The sums are taken as long, so that a large offset plus a large size does not overflow
        // where long is wider than int. The far edge may touch the page border: with scaleW 256, x
        // 250 fits width 6 but not width 7.
        const bool inside = g.x >= 0 && g.y >= 0 && g.width >= 0 && g.height >= 0 &&
                            static_cast<long>(g.x) + g.width <= font->scaleW &&
                            static_cast<long>(g.y) + g.height <= font->scaleH && g.page >= 0 &&
                            g.page < pages;
        // The lookup must return the address of the table's own entry; an equal glyph stored
        // elsewhere would fail too.
        if (!inside || font->glyph(id) != &g) {
            std::fprintf(stderr, "font fuzzer: glyph %u lies outside its page or cannot be looked up\n", id);
            std::abort();
        }
    }
    for (const auto& [pair, amount] : font->kerning) {
        // The pair is ordered, so a lookup that swaps first and second shows up here.
        if (font->kerningAmount(pair.first, pair.second) != amount) {
            std::fprintf(stderr, "font fuzzer: kerning lookup disagrees with the table\n");
            std::abort();
        }
    }
    return 0;
}
