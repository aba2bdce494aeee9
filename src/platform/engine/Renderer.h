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
    Transform mapping_;
    std::vector<Command> commands_;
    std::vector<PixelRect> clips_;
    float fade_ = 1.0f;
};

}  // namespace engine
