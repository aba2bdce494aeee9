/*
 * Creates layers that start at the director's window size, and draws a coloured one as a flat
 * rectangle. Creation runs new, then init, then autorelease. The fill is stored as the node's
 * colour and opacity, which draw reads back in their displayed form.
 */
#include "platform/engine/Layer.h"

#include "platform/engine/Director.h"
#include "platform/engine/Renderer.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer;
    if (!layer->init()) {
        // Not yet autoreleased here, so a failed layer is deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(Color4B color) {
    const Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = new LayerColor;
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    // Must follow Layer::init(), which sets the window's size and would overwrite this one.
    setContentSize({width, height});
    setFillColor(color);
    return true;
}

void LayerColor::setFillColor(Color4B color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void LayerColor::draw(Renderer& renderer, const Transform& worldTransform) {
    const Size s = getContentSize();
    const Color3B c = getDisplayedColor();
    const Color4B colour(c, getDisplayedOpacity());
    const Vertex bl{0, 0, 0, 0, colour}, br{s.width, 0, 0, 0, colour};
    const Vertex tl{0, s.height, 0, 0, colour}, tr{s.width, s.height, 0, 0, colour};
    // Two triangles sharing the diagonal from bl to tr, both wound the same way.
    const Vertex quad[6] = {bl, br, tr, bl, tr, tl};
    renderer.drawTriangles(kNoTexture, quad, worldTransform);
}

}  // namespace engine
