/*
 * Collects coloured triangles and hands them to the renderer in one call. The shape helpers only
 * append to triangles_ through drawTriangle(); nothing reaches the renderer until draw(), which
 * first lets onDraw() change the list and then shades the colours as it writes the vertices,
 * leaving the stored ones untouched.
 */
#include "platform/engine/DrawNode.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Renderer.h"

namespace engine {

DrawNode* DrawNode::create() {
    auto* node = new DrawNode;
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void DrawNode::drawTriangleStrip(std::span<const Vec2> points, Color4B color) {
    // Five points give three triangles: 0-1-2, 1-2-3 and 2-3-4.
    for (std::size_t i = 2; i < points.size(); ++i) {
        drawTriangle(points[i - 2], points[i - 1], points[i], color);
    }
}

void DrawNode::drawSolidCircle(Vec2 centre, float radius, unsigned segments, Color4B color) {
    // The negated test also turns away a radius that is NaN.
    if (segments < 3 || !(radius > 0.0f)) {
        return;
    }
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
    Vec2 previous = centre + Vec2(radius, 0.0f);
    for (unsigned i = 1; i <= segments; ++i) {
        // The modulo brings the last angle back to exactly 0, so the last point equals the first
        // and the circle closes without a gap.
        const float angle = step * static_cast<float>(i % segments);
        const Vec2 next = centre + Vec2(std::cos(angle) * radius, std::sin(angle) * radius);
        drawTriangle(centre, previous, next, color);
        previous = next;
    }
}

void DrawNode::draw(Renderer& renderer, const Transform& worldTransform) {
    onDraw();
    if (triangles_.empty()) {
        return;
    }
    const std::uint8_t opacity = getDisplayedOpacity();
    const Color3B tint = getDisplayedColor();
    const bool plain = opacity == 255 && tint == Color3B(255, 255, 255);
    auto shade = [&](Color4B c) {
        if (plain) {
            return c;
        }
        // Integer division rounds down: 200 under a tint of 128 gives 25600 / 255 = 100.
        return Color4B(
            static_cast<std::uint8_t>(c.r * tint.r / 255), static_cast<std::uint8_t>(c.g * tint.g / 255),
            static_cast<std::uint8_t>(c.b * tint.b / 255), static_cast<std::uint8_t>(c.a * opacity / 255));
    };
    renderer.drawTriangles(kNoTexture, triangles_.size() * 3, worldTransform, BlendMode::Alpha,
                           [&](Renderer::VertexSink& sink) {
                               for (const Triangle& t : triangles_) {
                                   const Color4B c = shade(t.color);
                                   sink.put(t.a, c);
                                   sink.put(t.b, c);
                                   sink.put(t.c, c);
                               }
                           });
}

}  // namespace engine
