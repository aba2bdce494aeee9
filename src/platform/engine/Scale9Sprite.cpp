/*
 * Draws a texture rectangle as a three by three grid whose caps keep their size while the rest
 * stretches. On each draw, slice finds the grid lines per axis, appendOutside cuts the frame's
 * hole out of each cell, and the remaining pieces become either textured quads or, for edges with
 * known colour stops, untextured strips. The stops come from edgeColors, which remembers its
 * results across draws and reads the picture only when a piece is new. At most two draw calls
 * reach the renderer, one for the quads and one for the strips.
 */
#include "platform/engine/Scale9Sprite.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/VisibleOutline.h"

namespace engine {

namespace {

// Splits a source length into cap, middle, cap and the target length likewise: the caps
// keep their length unless the target is too short for both.
struct Slices {
    std::array<float, 4> source;  // edges along the axis
    std::array<float, 4> target;
};

// The inset start is relative to sourceStart, and the last cap is whatever the first cap and the
// middle leave. A source of 30 with inset 10 to 20 and a target of 100 gives target edges 0, 10,
// 90, 100; a target of 10 halves both caps and gives 0, 5, 5, 10.
Slices slice(float sourceStart, float sourceLength, float insetStart, float insetLength, float targetLength) {
    const float first = std::clamp(insetStart, 0.0f, sourceLength);
    const float middle = std::clamp(insetLength, 0.0f, sourceLength - first);
    const float last = sourceLength - first - middle;
    Slices s;
    s.source = {sourceStart, sourceStart + first, sourceStart + first + middle, sourceStart + sourceLength};
    const float caps = first + last;
    const float shrink = caps > targetLength && caps > 0.0f ? targetLength / caps : 1.0f;
    const float a = first * shrink;
    const float c = last * shrink;
    // The max keeps the third edge from falling below the second through rounding when the caps
    // use up the whole target.
    s.target = {0.0f, a, std::max(targetLength - c, a), targetLength};
    return s;
}

// The part of a quad outside `hole`, as up to four quads, each with its part of the
// source (source rows run from the top, node space has y up).
struct Piece {
    Rect quad;
    Rect source;
    std::optional<StretchAxis> stretch;  // edges stretch along one axis only
};
// The bands below and above the hole take the full width of the quad, and the side pieces only the
// height between them, so no pixel is covered twice. A quad of 100 by 100 with a hole from 10 to
// 90 both ways gives two bands of 100 by 10 and two sides of 10 by 80. A quad wholly inside the
// hole adds nothing.
void appendOutside(std::vector<Piece>& out, const Rect& quad, const Rect& source, const Rect& hole,
                   std::optional<StretchAxis> stretch) {
    const float x0 = std::max(quad.minX(), hole.minX());
    const float x1 = std::min(quad.maxX(), hole.maxX());
    const float y0 = std::max(quad.minY(), hole.minY());
    const float y1 = std::min(quad.maxY(), hole.maxY());
    auto add = [&](float left, float bottom, float right, float top) {
        if (right <= left || top <= bottom) {
            return;
        }
        const float sx = source.size.width / quad.size.width;
        const float sy = source.size.height / quad.size.height;
        // The source row is measured down from the quad's top edge: for a quad 100 high showing 50
        // source units, the band from y 90 to 100 takes source rows 0 to 5.
        out.push_back(
            {Rect(left, bottom, right - left, top - bottom),
             Rect(source.minX() + (left - quad.minX()) * sx, source.minY() + (quad.maxY() - top) * sy,
                  (right - left) * sx, (top - bottom) * sy),
             stretch});
    };
    // Without overlap the quad stays whole; this is also the case for the empty hole that draw
    // passes when no frame width is set.
    if (x1 <= x0 || y1 <= y0) {
        out.push_back({quad, source, stretch});
        return;
    }
    add(quad.minX(), quad.minY(), quad.maxX(), y0);
    add(quad.minX(), y1, quad.maxX(), quad.maxY());
    add(quad.minX(), y0, x0, y1);
    add(x1, y0, quad.maxX(), y1);
}

// Corners and the middle cell get no axis, which keeps them out of the strip path in draw.
std::optional<StretchAxis> stretchOf(int row, int column) {
    if (column == 1 && row != 1) {
        return StretchAxis::Horizontal;
    }
    if (row == 1 && column != 1) {
        return StretchAxis::Vertical;
    }
    return std::nullopt;
}

std::uint8_t tinted(float level, std::uint8_t tint) {
    // A level of 128 under a tint of 128 gives 64; the clamp comes before the cast because an out
    // of range value would wrap in eight bits.
    return static_cast<std::uint8_t>(
        std::clamp(std::lround(level * static_cast<float>(tint) / 255.0f), 0L, 255L));
}

// Untextured strips over an edge piece, one between each two stops across it; `scale` turns
// the piece's source (design units) into picture pixels.
void appendStrips(std::vector<Vertex>& out, const Piece& piece, const std::vector<ColorStop>& stops,
                  float scale, Color4B tint) {
    // An edge stretched horizontally has the same colour all along each row, so its stops run down
    // the rows; for a vertical one they run across the columns.
    const bool horizontal = piece.stretch == StretchAxis::Horizontal;
    const float from = (horizontal ? piece.source.minY() : piece.source.minX()) * scale;
    const float to = (horizontal ? piece.source.maxY() : piece.source.maxX()) * scale;
    const Rect& q = piece.quad;
    // Picture rows run downwards, node space upwards.
    const auto place = [&](float at) {
        // Relies on draw having skipped empty sources, or the divisor would be zero. With rows
        // from 0 to 20, a stop at 5 lies a quarter of the way down, so a quad 40 high with its top
        // at y 100 places it at y 90.
        const float f = (at - from) / (to - from);
        return horizontal ? q.maxY() - f * q.size.height : q.minX() + f * q.size.width;
    };
    const auto color = [&](const ColorStop& s) {
        return Color4B(tinted(s.rgba[0], tint.r), tinted(s.rgba[1], tint.g), tinted(s.rgba[2], tint.b),
                       tinted(s.rgba[3], tint.a));
    };
    // Three stops give up to two strips; fewer than two give none, and the piece then shows
    // nothing, as draw does not fall back to the texture.
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        const Color4B near = color(stops[i]);
        const Color4B far = color(stops[i + 1]);
        // With both ends transparent the blend between them is too; one visible end is enough to
        // need the strip.
        if (near.a == 0 && far.a == 0) {
            continue;
        }
        const float a = place(stops[i].at);
        const float b = place(stops[i + 1].at);
        Vertex topLeft;
        Vertex topRight;
        Vertex bottomLeft;
        Vertex bottomRight;
        if (horizontal) {  // a is above b
            topLeft = {q.minX(), a, 0.0f, 0.0f, near};
            topRight = {q.maxX(), a, 0.0f, 0.0f, near};
            bottomLeft = {q.minX(), b, 0.0f, 0.0f, far};
            bottomRight = {q.maxX(), b, 0.0f, 0.0f, far};
        } else {  // a is left of b
            topLeft = {a, q.maxY(), 0.0f, 0.0f, near};
            bottomLeft = {a, q.minY(), 0.0f, 0.0f, near};
            topRight = {b, q.maxY(), 0.0f, 0.0f, far};
            bottomRight = {b, q.minY(), 0.0f, 0.0f, far};
        }
        // Two triangles share the diagonal from bottom left to top right, and the backend blends
        // the colours between the two stops.
        out.insert(out.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
    }
}

}  // namespace

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    return createWithTexture(TextureCache::getInstance()->addImage(file), rect, capInsets);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (texture == nullptr) {
        return nullptr;
    }
    const Rect whole(Vec2::zero(), texture->getContentSize());
    return createWithTexture(texture, whole, whole);
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets) {
    if (texture == nullptr) {
        return nullptr;
    }
    auto* sprite = new Scale9Sprite;
    if (!sprite->init(texture, rect, capInsets)) {
        // Still holds only its first reference and is not yet in the autorelease pool, so it can
        // be deleted directly.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Scale9Sprite::init(Texture2D* texture, const Rect& rect, const Rect& capInsets) {
    if (!Node::init()) {
        return false;
    }
    texture_ = texture;
    rect_ = rect;
    insets_ = capInsets;
    // One empty side is enough to replace the insets on both axes. They are relative to the
    // rectangle, so its own origin is left out: a width of 30 gives a middle from 10 to 20.
    if (insets_.size.width <= 0.0f || insets_.size.height <= 0.0f) {
        insets_ = Rect(rect.size.width / 3, rect.size.height / 3, rect.size.width / 3, rect.size.height / 3);
    }
    setContentSize(rect.size);
    return true;
}

void Scale9Sprite::draw(Renderer& renderer, const Transform& worldTransform) {
    const Size size = getContentSize();
    if (!texture_ || size.width <= 0.0f || size.height <= 0.0f) {
        return;
    }
    const Slices columns =
        slice(rect_.minX(), rect_.size.width, insets_.minX(), insets_.size.width, size.width);
    // Rows run from the top of the picture; node space has y up.
    const Slices rows =
        slice(rect_.minY(), rect_.size.height, insets_.minY(), insets_.size.height, size.height);
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    const float frame = frameWidth_;
    const Rect hole =
        frame > 0.0f ? Rect(frame, frame, size.width - 2 * frame, size.height - 2 * frame) : Rect(0, 0, 0, 0);
    std::vector<Piece> pieces;
    for (int r = 0; r < 3; ++r) {
        // Row 0 is the top of the picture: with target edges 0, 10, 90, 100 and a height of 100 it
        // covers y 90 to 100.
        const float top = size.height - rows.target[r];
        const float bottom = size.height - rows.target[r + 1];
        for (int c = 0; c < 3; ++c) {
            const Rect quad(columns.target[c], bottom, columns.target[c + 1] - columns.target[c],
                            top - bottom);
            const Rect source(columns.source[c], rows.source[r], columns.source[c + 1] - columns.source[c],
                              rows.source[r + 1] - rows.source[r]);
            // Insets covering the whole rectangle make every cap empty, so only the middle cell
            // passes here. The test also keeps zero sizes out of the divisions in appendOutside
            // and appendStrips.
            if (quad.size.width > 0.0f && quad.size.height > 0.0f && source.size.width > 0.0f &&
                source.size.height > 0.0f) {
                appendOutside(pieces, quad, source, hole, stretchOf(r, c));
            }
        }
    }
    std::vector<Vertex> vertices;
    std::vector<Vertex> strips;
    vertices.reserve(pieces.size() * 6);
    // Shared by all pieces of this draw, so several new edges cost one read of the picture.
    PictureOnce picture(*texture_);
    for (const Piece& p : pieces) {
        if (edgesAsStrips_ && p.stretch) {
            // The reference points into edgeColors_ and may dangle after the next edgeColors call,
            // so it is used up within this turn of the loop.
            if (const auto& stops = edgeColors(p.source, *p.stretch, picture)) {
                appendStrips(strips, p, *stops, texture_->getContentScale(), color);
                continue;
            }
        }
        appendTexturedQuad(vertices, p.quad, *texture_, p.source, color);
    }
    if (!vertices.empty()) {
        renderer.drawTriangles(texture_->getId(), vertices, worldTransform);
    }
    // The pieces do not overlap, so drawing the strips after the quads does not change the result.
    if (!strips.empty()) {
        renderer.drawTriangles(kNoTexture, strips, worldTransform);
    }
}

Scale9Sprite::PictureOnce::PictureOnce(const Texture2D& texture) : texture_(texture) {}

const PicturePixels* Scale9Sprite::PictureOnce::get() {
    if (!read_) {
        // Set before the result is known, so a failed read is not tried again either.
        read_ = true;
        pixels_ = readPictureOf(texture_);
    }
    return pixels_ ? &*pixels_ : nullptr;
}

const std::optional<std::vector<ColorStop>>& Scale9Sprite::edgeColors(const Rect& source, StretchAxis stretch,
                                                                      PictureOnce& picture) {
    // The source must match exactly, and a remembered nullopt counts as an answer: an edge that
    // cannot be drawn as strips is not examined again on each draw.
    for (const EdgeColors& known : edgeColors_) {
        if (known.stretch == stretch && known.source == source) {
            return known.stops;
        }
    }
    // Sizes that change all the time (an animated size) would keep adding pieces.
    constexpr std::size_t kKept = 16;
    // The seventeenth distinct piece empties the list, and pieces still in use are worked out
    // again when next drawn.
    if (edgeColors_.size() >= kKept) {
        edgeColors_.clear();
    }
    EdgeColors found{source, stretch, std::nullopt};
    if (const PicturePixels* pixels = picture.get()) {
        const float scale = texture_->getContentScale();
        const PixelSpan xs{source.minX() * scale, source.maxX() * scale};
        const PixelSpan ys{source.minY() * scale, source.maxY() * scale};
        // The span along the stretch goes first and the span across it second, hence the swapped
        // order for the vertical case.
        found.stops = stretch == StretchAxis::Horizontal ? StretchedEdge::stops(*pixels, stretch, xs, ys)
                                                         : StretchedEdge::stops(*pixels, stretch, ys, xs);
    }
    edgeColors_.push_back(std::move(found));
    return edgeColors_.back().stops;
}

}  // namespace engine
