/*
 * Turns the nodes' triangles into a list of commands in window pixels and replays it to the
 * backend. A frame runs from beginFrame through draws and clip changes to endFrame; each draw
 * reserves room with append, fills it through a VertexSink, then lets dropIfInvisible take it
 * back. The commands outlive endFrame, and the next beginFrame recycles their vertex memory.
 */
#include "platform/engine/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Renderer::beginFrame(const Transform& designToWindow) {
    mapping_ = designToWindow;
    if (spare_.size() < commands_.size()) {
        spare_.resize(commands_.size());
    }
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        spare_[i] = std::move(commands_[i].vertices);
        spare_[i].clear();
    }
    commands_.clear();
    clips_.clear();
    fade_ = 1.0f;
}

// The returned pointer lasts only until the next append, which may grow the same vector, so a fill
// callback must not draw.
Vertex* Renderer::append(TextureId texture, std::size_t count, BlendMode blend) {
    if (count == 0) {
        return nullptr;
    }
    std::optional<PixelRect> clip;
    if (!clips_.empty()) {
        clip = clips_.back();
        if (clip->width <= 0 || clip->height <= 0) {
            return nullptr;  // fully clipped
        }
    }
    // Only the last command can take more vertices, because merging into an earlier one would
    // change the draw order.
    if (commands_.empty() || commands_.back().texture != texture || commands_.back().blend != blend ||
        commands_.back().clip != clip) {
        const std::size_t index = commands_.size();
        commands_.push_back(Command{texture, {}, blend, clip});
        if (index < spare_.size()) {
            commands_.back().vertices = std::move(spare_[index]);
        }
    }
    std::vector<Vertex>& out = commands_.back().vertices;
    const std::size_t at = out.size();
    out.resize(at + count);
    return out.data() + at;
}

// Must directly follow the append of the same count, since it looks only at the tail of the last
// command.
void Renderer::dropIfInvisible(std::size_t count) {
    std::vector<Vertex>& out = commands_.back().vertices;
    const auto first = out.end() - static_cast<std::ptrdiff_t>(count);
    if (std::any_of(first, out.end(), [](const Vertex& v) { return v.color.a != 0; })) {
        return;
    }
    out.erase(first, out.end());
    if (out.empty()) {
        // The vertex list goes back to where append took it from, memory and all.
        const std::size_t index = commands_.size() - 1;
        if (index < spare_.size()) {
            spare_[index] = std::move(out);
        }
        commands_.pop_back();
    }
}

std::uint8_t Renderer::VertexSink::fade(std::uint8_t alpha) const {
    // An alpha of 200 at factor 0.5 becomes 100; a negative factor counts as 0.
    return static_cast<std::uint8_t>(std::lround(alpha * std::max(0.0f, fade_)));
}

void Renderer::drawTriangles(TextureId texture, std::span<const Vertex> vertices,
                             const Transform& worldTransform, BlendMode blend) {
    const std::size_t count = vertices.size() - vertices.size() % 3;
    drawTriangles(texture, count, worldTransform, blend, [&](VertexSink& sink) {
        for (std::size_t i = 0; i < count; ++i) {
            const Vertex& v = vertices[i];
            sink.put(v.x, v.y, v.u, v.v, v.color);
        }
    });
}

void Renderer::pushClip(const Rect& designRect) {
    Vec2 a(designRect.minX(), designRect.minY());
    Vec2 b(designRect.maxX(), designRect.maxY());
    a = mapping_.apply(a);
    b = mapping_.apply(b);
    // The edges are rounded rather than the size, so adjoining clips meet without a gap: 10.4 to
    // 20.6 becomes 10 to 21, 11 pixels wide.
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    PixelRect r{x0, y0, x1 - x0, y1 - y0};
    if (!clips_.empty()) {
        const PixelRect& o = clips_.back();
        const int ix0 = std::max(r.x, o.x);
        const int iy0 = std::max(r.y, o.y);
        x1 = std::min(r.x + r.width, o.x + o.width);
        y1 = std::min(r.y + r.height, o.y + o.height);
        // Clips that do not meet, say 0 to 10 and 20 to 30, give width 0, which append treats as
        // nothing to draw.
        r = {ix0, iy0, std::max(0, x1 - ix0), std::max(0, y1 - iy0)};
    }
    clips_.push_back(r);
}

void Renderer::popClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
}

void Renderer::endFrame(Backend* backend, Color4B clearColor) {
    clips_.clear();
    if (!backend) {
        return;
    }
    backend->beginFrame(clearColor);
    std::optional<PixelRect> active;
    for (const Command& c : commands_) {
        // A clip is sent only when it differs from the previous command's; leading commands
        // without a clip send nothing.
        if (c.clip != active) {
            if (c.clip) {
                backend->setClipRect(*c.clip);
            } else {
                backend->clearClipRect();
            }
            active = c.clip;
        }
        backend->drawTriangles(c.texture, c.vertices, c.blend);
    }
    if (active) {
        backend->clearClipRect();
    }
    backend->endFrame();
}

}  // namespace engine
