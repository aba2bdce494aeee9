#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Node.h"

namespace engine {

// A plain container whose content size is the design size at creation.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A layer filled with one colour. Its alpha and the node's displayed opacity multiply.
class LayerColor : public Layer {
public:
    // Fills the design size.
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    virtual bool initWithColor(Color4B color, float width, float height);

    // Sets the colour and the node's opacity from color.a.
    void setFillColor(Color4B color);
    void draw(Renderer& renderer, const Transform& worldTransform) override;
};

}  // namespace engine
