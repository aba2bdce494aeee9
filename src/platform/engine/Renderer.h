#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Transform.h"

namespace engine {

// Collects one frame's triangles in draw order and hands them to the backend.
//
// Nodes give vertices in their own space with colours already multiplied by their
// displayed opacity and colour; the renderer applies the node's world transform, maps
// design points to window pixels (the director's letterbox mapping) and multiplies alpha
// by the current fade factor (used by cross-fades). Consecutive triangles with the same
// texture, blend and clip are merged into one command.
class Renderer {
public:
    struct Command {
        TextureId texture = kNoTexture;
        std::vector<Vertex> vertices;  // window pixels; every three make a triangle
        BlendMode blend = BlendMode::Alpha;
        std::optional<PixelRect> clip;
    };
    // Starts collecting; designToWindow turns design points into window pixels (an
    // affine map, so it is folded into each draw's world transform once per call).
    void beginFrame(const Transform& designToWindow = Transform::identity());
    // vertices.size() should be a multiple of three; a trailing remainder is ignored.
    void drawTriangles(TextureId texture, std::span<const Vertex> verticesInNodeSpace,
                       const Transform& worldTransform, BlendMode blend = BlendMode::Alpha);
    // Takes the vertices of one drawTriangles call in node space and stores them in window
    // pixels, faded.
    class VertexSink {
    public:
        void put(float x, float y, float u, float v, Color4B color) {
            if (fading_) {
                color.a = fade(color.a);
            }
            *next_++ = {t_.a * x + t_.c * y + t_.tx, t_.b * x + t_.d * y + t_.ty, u, v, color};
        }
        void put(Vec2 p, Color4B color) { put(p.x, p.y, 0.0f, 0.0f, color); }

    private:
        friend class Renderer;
        VertexSink(Vertex* out, const Transform& t, float fade)
            : next_(out), t_(t), fade_(fade), fading_(fade < 1.0f) {}
        std::uint8_t fade(std::uint8_t alpha) const;

        Vertex* next_;
        Transform t_;
        float fade_;
        bool fading_;
    };
    // The same for a caller that makes its vertices on the fly: fill(VertexSink&) puts
    // exactly count vertices (a multiple of three). Not called when nothing would be drawn.
    // A draw whose every vertex is fully transparent changes no pixel in either blend mode
    // and is dropped.
    template <class Fill>
    void drawTriangles(TextureId texture, std::size_t count, const Transform& worldTransform, BlendMode blend,
                       Fill&& fill) {
        if (Vertex* out = append(texture, count, blend)) {
            VertexSink sink(out, mapping_ * worldTransform, fade_);
            fill(sink);
            dropIfInvisible(count);
        }
    }
    // The same with vertices already in window pixels, for geometry laid out on the pixel grid.
    template <class Fill>
    void drawWindowTriangles(TextureId texture, std::size_t count, BlendMode blend, Fill&& fill) {
        if (Vertex* out = append(texture, count, blend)) {
            VertexSink sink(out, Transform::identity(), fade_);
            fill(sink);
            dropIfInvisible(count);
        }
    }
    // Where design points land in the window this frame.
    const Transform& designToWindow() const { return mapping_; }
    // Restricts later draws to a rectangle in design space (intersected with the current
    // clip) until the matching popClip.
    void pushClip(const Rect& designRect);
    void popClip();
    void setFadeFactor(float factor) { fade_ = factor; }
    float getFadeFactor() const { return fade_; }
    // Submits the frame between backend.beginFrame and endFrame (no backend: nothing).
    void endFrame(Backend* backend, Color4B clearColor);

    // The commands of the frame being collected, or after endFrame of the last one.
    const std::vector<Command>& commands() const { return commands_; }

private:
    // Room for count more vertices at the end of the command for texture, blend and the
    // current clip; nullptr when count is zero or the clip is empty.
    Vertex* append(TextureId texture, std::size_t count, BlendMode blend);
    // Takes back the last count vertices appended when none of them shows.
    void dropIfInvisible(std::size_t count);

    Transform mapping_;
    std::vector<Command> commands_;
    // The vertex lists of the last frame's commands, by position, kept with their memory for
    // the commands of the next frame (frames look alike).
    std::vector<std::vector<Vertex>> spare_;
    std::vector<PixelRect> clips_;
    float fade_ = 1.0f;
};

}  // namespace engine
