#pragma once

#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Node.h"
#include "platform/engine/Transform.h"

namespace zeltrix {

// The floor of the playing field (FieldFloorLook.h), drawn as plain rectangles laid on the
// window's pixels: the glow as opaque tiles of linear colour, the grid and its crosses as
// thin rectangles whose edge pixels carry their share of coverage, as a painter's
// anti-aliasing would. It looks like the picture of the same drawing shown one texel on
// one pixel, and a software rasterizer fills it nearly as fast as it clears, where
// sampling a field-sized picture every frame was most of its work.
//
// Its content is the field (kWidth x kHeight units) with the anchor in the middle. The
// pixel layout assumes no turn between the floor and the window; turned, it is drawn the
// same in its own units.
class FieldFloor : public engine::Node {
public:
    static FieldFloor* create();

    bool init() override;
    void draw(engine::Renderer& renderer, const engine::Transform& worldTransform) override;

private:
    // Rebuilds the geometry for a transform from the floor's units to the window.
    void layOut(const engine::Transform& toWindow);

    engine::Transform laidOutFor_;
    bool laidOut_ = false;
    std::vector<engine::Vertex> glow_;   // window pixels, opaque
    std::vector<engine::Vertex> marks_;  // window pixels, blended over the glow
};

}  // namespace zeltrix
