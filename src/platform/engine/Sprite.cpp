/*
 * Makes sprites from textures and turns each into six vertices when drawn. The create functions
 * all end in createWithTexture with a rectangle, which sets up the node, the texture and the
 * content size. At drawing time the content size gives the quad and the texture rectangle gives
 * the sampled part, so resizing the node stretches the picture.
 */
#include "platform/engine/Sprite.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/Renderer.h"
#include "platform/engine/TextureCache.h"

namespace engine {

void appendTexturedQuad(std::vector<Vertex>& out, const Rect& quad, const Texture2D& texture,
                        const Rect& source, Color4B color, bool flipX, bool flipY) {
    const Size pixels = texture.getPixelSize();
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
        return;
    }
    // Design units times the content scale are pixels, and pixels over the texture's size are
    // coordinates. At scale 2 in a texture 256 pixels wide, x from 32 to 64 becomes 64/256 = 0.25
    // to 128/256 = 0.5.
    const float scale = texture.getContentScale();
    // The round trip through design units can land a hair outside 0..1 (1.0000001 for a
    // whole texture), and SDL refuses to draw anything with such a coordinate.
    const auto coordinate = [](float pixel, float size) { return std::clamp(pixel / size, 0.0f, 1.0f); };
    float u0 = coordinate(source.minX() * scale, pixels.width);
    float u1 = coordinate(source.maxX() * scale, pixels.width);
    float vTop = coordinate(source.minY() * scale, pixels.height);
    float vBottom = coordinate(source.maxY() * scale, pixels.height);
    // Flipping swaps the coordinates and not the corners, so the quad stays in place.
    if (flipX) {
        std::swap(u0, u1);
    }
    if (flipY) {
        std::swap(vTop, vBottom);
    }
    // Node space has y up and the picture has y down, so the quad's minY takes the bottom
    // coordinate, which came from the source's maxY.
    const Vertex bottomLeft{quad.minX(), quad.minY(), u0, vBottom, color};
    const Vertex bottomRight{quad.maxX(), quad.minY(), u1, vBottom, color};
    const Vertex topLeft{quad.minX(), quad.maxY(), u0, vTop, color};
    const Vertex topRight{quad.maxX(), quad.maxY(), u1, vTop, color};
    out.insert(out.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

Sprite::Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture != nullptr ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture != nullptr ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // The check must come first, since the default rectangle is read from the texture.
    if (texture == nullptr) {
        return nullptr;
    }
    return createWithTexture(texture, Rect(Vec2::zero(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* sprite = new Sprite;
    if (!sprite->initWithTexture(texture, rect)) {
        delete sprite;
        return nullptr;
    }
    // The caller gets no reference of its own and must retain the sprite or add it to a parent to
    // keep it.
    sprite->autorelease();
    return sprite;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (texture == nullptr || !Node::init()) {
        return false;
    }
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const Transform& worldTransform) {
    // setTexture may have cleared the texture; the node then draws nothing itself.
    if (!texture_) {
        return;
    }
    std::vector<Vertex> vertices;
    vertices.reserve(6);
    const Size size = getContentSize();
    appendTexturedQuad(vertices, Rect(0, 0, size.width, size.height), *texture_, rect_,
                       Color4B(getDisplayedColor(), getDisplayedOpacity()), flippedX_, flippedY_);
    renderer.drawTriangles(texture_->getId(), vertices, worldTransform, blend_);
}

}  // namespace engine
