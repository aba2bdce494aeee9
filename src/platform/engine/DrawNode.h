#pragma once

#include <span>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Color.h"
#include "platform/engine/Node.h"
#include "platform/engine/Vec2.h"

namespace engine {

// Custom drawing: a list of filled triangles in node space, drawn once per frame with the
// node's transform. Colours are multiplied by the node's displayed opacity and colour when
// drawn.
//
// Commands stay until clear(). To rebuild each frame, override onDraw(): it runs once per
// drawn frame right before the triangles are emitted (typically clear() and refill).
class DrawNode : public Node {
public:
    struct Triangle {
        Vec2 a, b, c;
        Color4B color;
    };

    static DrawNode* create();

    void clear() { triangles_.clear(); }
    void setDrawColor(Color4B color) { drawColor_ = color; }
    Color4B getDrawColor() const { return drawColor_; }

    void drawTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color) { triangles_.push_back({a, b, c, color}); }
    // Every point after the second closes a triangle with the two before it; fewer than
    // three points draw nothing.
    void drawTriangleStrip(std::span<const Vec2> points, Color4B color);
    void drawTriangleStrip(std::span<const Vec2> points) { drawTriangleStrip(points, drawColor_); }
    // A fan of segments triangles around centre; fewer than three segments or a radius of
    // zero or less draw nothing.
    void drawSolidCircle(Vec2 centre, float radius, unsigned segments, Color4B color);
    void drawSolidCircle(Vec2 centre, float radius, unsigned segments) {
        drawSolidCircle(centre, radius, segments, drawColor_);
    }

    const std::vector<Triangle>& getTriangles() const { return triangles_; }

    void draw(Renderer& renderer, const Transform& worldTransform) override;

protected:
    virtual void onDraw() {}

private:
    std::vector<Triangle> triangles_;
    Color4B drawColor_;
};

}  // namespace engine
