/*
 * Builds a text node from a bitmap font and draws it as textured quads. create() loads the
 * descriptor and its page textures, then layout() decodes the text and turns it into one quad per
 * visible glyph, in node space. setString() runs layout() again, while draw() only reads the
 * stored quads and adds the current colour. Font, pages and scale are set once in create() and
 * must be in place before the first layout().
 */
#include "platform/engine/LabelBMFont.h"

#include <algorithm>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"

namespace engine {

namespace {

// Decodes UTF-8; malformed sequences are skipped byte by byte.
std::vector<std::uint32_t> codePoints(const std::string& text) {
    std::vector<std::uint32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        std::uint32_t cp = 0;
        // The lead byte's high bits give the sequence length and its low bits the first part of
        // the code point. For the bytes C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives 0xE9.
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07;
        }
        // Length 0 means a byte that cannot start a sequence. The size test keeps a sequence cut
        // off at the end of the text from being read past it.
        bool ok = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (ok) {
            out.push_back(cp);
            i += static_cast<std::size_t>(length);
        } else {
            // Only the lead is dropped, so a valid character right after a broken sequence is
            // still found.
            ++i;
        }
    }
    return out;
}

}  // namespace

LabelBMFont::LabelBMFont() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(fntFile);
    if (path.empty()) {
        files->reportOnce(FileUtils::notFoundLine("Bitmap font", fntFile, "its labels are left out"));
        return nullptr;
    }
    const auto content = files->getContents(path, BitmapFontParser::kMaxInputSize);
    if (!content) {
        files->reportOnce("Bitmap font " + path + " cannot be read or is too large; its labels are left out");
        return nullptr;
    }
    BitmapFontParser parser;
    auto font = parser.parse(*content);
    if (!font) {
        files->reportOnce("Bitmap font " + path + " cannot be read (" + parser.error() +
                          "); its labels are left out");
        return nullptr;
    }
    std::vector<RefPtr<Texture2D>> pages;
    const std::string folder = FileUtils::directoryOf(path);
    for (const auto& page : font->pages) {
        // Relative page names are taken from the descriptor's own folder.
        Texture2D* texture =
            TextureCache::getInstance()->addImage(FileUtils::isAbsolutePath(page) ? page : folder + page);
        if (texture == nullptr) {
            return nullptr;
        }
        pages.emplace_back(texture);
    }

    auto* label = new LabelBMFont;
    if (!label->Node::init()) {
        // Not yet autoreleased, so it is deleted directly.
        delete label;
        return nullptr;
    }
    label->font_ = std::make_shared<const BitmapFont>(std::move(*font));
    label->pages_ = std::move(pages);
    // The pages were loaded at the content scale of the tier the descriptor belongs to.
    label->scale_ = label->pages_.front()->getContentScale();
    label->text_ = text;
    label->layout();
    label->autorelease();
    return label;
}

void LabelBMFont::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        layout();
    }
}

// Works in two passes: node space has y going up from the bottom, so no glyph can get its final y
// until the lines are counted and the total height is known.
void LabelBMFont::layout() {
    quads_.clear();
    const BitmapFont& font = *font_;
    // Lay out in descriptor pixels with y down from the top of the first line, then convert.
    struct Placed {
        float x, y, w, h;
        const BitmapGlyph* glyph;
    };
    std::vector<Placed> placed;
    float penX = 0.0f;
    float widest = 0.0f;
    int lines = 1;
    std::uint32_t previous = 0;
    for (const std::uint32_t cp : codePoints(text_)) {
        if (cp == '\n') {
            widest = std::max(widest, penX);
            penX = 0.0f;
            previous = 0;
            ++lines;
            continue;
        }
        const BitmapGlyph* glyph = font.glyph(cp);
        // previous stays as it was, so the characters on either side of a missing one are kerned
        // as neighbours.
        if (glyph == nullptr) {
            continue;
        }
        // 0 means no glyph yet on this line, hence nothing to kern against.
        if (previous != 0) {
            penX += static_cast<float>(font.kerningAmount(previous, cp));
        }
        const float top = static_cast<float>((lines - 1) * font.lineHeight + glyph->yOffset);
        // Glyphs without an image, such as a space, move the pen but give no quad.
        if (glyph->width > 0 && glyph->height > 0) {
            placed.push_back({penX + static_cast<float>(glyph->xOffset), top,
                              static_cast<float>(glyph->width), static_cast<float>(glyph->height), glyph});
        }
        penX += static_cast<float>(glyph->xAdvance);
        previous = cp;
    }
    // The last line has no newline after it to measure it. Empty text ends up zero wide and one
    // line high.
    widest = std::max(widest, penX);
    const float height = static_cast<float>(lines * font.lineHeight);
    setContentSize(Size(widest / scale_, height / scale_));
    for (const Placed& p : placed) {
        Quad q;
        // Flips y. With two lines of height 20, scale 2, and a glyph 10 high placed 4 below the
        // top, the bottom edge is (40 - 4 - 10) / 2 = 13.
        q.quad = Rect(p.x / scale_, (height - p.y - p.h) / scale_, p.w / scale_, p.h / scale_);
        q.source = Rect(static_cast<float>(p.glyph->x), static_cast<float>(p.glyph->y), p.w, p.h);
        q.page = p.glyph->page;
        quads_.push_back(q);
    }
}

void LabelBMFont::draw(Renderer& renderer, const Transform& worldTransform) {
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    std::vector<Vertex> vertices;
    // One draw call takes one texture, so the quads are gathered page by page. A glyph whose page
    // number matches no loaded page is not drawn, though it still took up room in the layout.
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        const Texture2D& texture = *pages_[page];
        // Source rectangles are descriptor pixels; the quad helper wants texture design units.
        const float toDesign = 1.0f / texture.getContentScale();
        vertices.clear();
        for (const Quad& q : quads_) {
            if (static_cast<std::size_t>(q.page) == page) {
                const Rect source(q.source.origin * toDesign, q.source.size * toDesign);
                appendTexturedQuad(vertices, q.quad, texture, source, color);
            }
        }
        // A page the text does not use costs no draw call.
        if (!vertices.empty()) {
            renderer.drawTriangles(texture.getId(), vertices, worldTransform);
        }
    }
}

}  // namespace engine
