/*
 * Draws a rectangle of a texture as triangles, either as a whole quad or cut to the outline of
 * what is visible in it. The create functions lead to initWithTexture, which sets the texture and
 * then the rectangle, and with it the content size. draw stretches that rectangle over the current
 * content size. For a trimmed sprite it first asks visibleOutline, which works out each outline
 * once and keeps it in a map shared by all sprites.
 */
#include "platform/engine/Sprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/engine/Renderer.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/VisibleOutline.h"

namespace engine {

void appendTexturedQuad(std::vector<Vertex>& out, const Rect& quad, const Texture2D& texture,
                        const Rect& source, Color4B color, bool flipX, bool flipY) {
    const Size pixels = texture.getPixelSize();
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
        return;
    }
    // Source rectangles are in design units and the texture size is in pixels. At scale 2, x from
    // 8 to 24 in a texture 64 pixels wide becomes 16 to 48, so u runs from 0.25 to 0.75.
    const float scale = texture.getContentScale();
    // The round trip through design units can land a hair outside 0..1 (1.0000001 for a
    // whole texture), and SDL refuses to draw anything with such a coordinate.
    const auto coordinate = [](float pixel, float size) { return std::clamp(pixel / size, 0.0f, 1.0f); };
    float u0 = coordinate(source.minX() * scale, pixels.width);
    float u1 = coordinate(source.maxX() * scale, pixels.width);
    // Rows count down from the picture's top while the quad's y grows upwards, so the smaller
    // source y belongs to the quad's upper edge.
    float vTop = coordinate(source.minY() * scale, pixels.height);
    float vBottom = coordinate(source.maxY() * scale, pixels.height);
    if (flipX) {
        std::swap(u0, u1);
    }
    if (flipY) {
        std::swap(vTop, vBottom);
    }
    const Vertex bottomLeft{quad.minX(), quad.minY(), u0, vBottom, color};
    const Vertex bottomRight{quad.maxX(), quad.minY(), u1, vBottom, color};
    const Vertex topLeft{quad.minX(), quad.maxY(), u0, vTop, color};
    const Vertex topRight{quad.maxX(), quad.maxY(), u1, vTop, color};
    // Two triangles that share the diagonal from bottom left to top right.
    out.insert(out.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

namespace {

// Outlines by picture file and rectangle, shared by the sprites showing the same part.
struct OutlineKey {
    std::string path;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // Compares each field in turn, so two keys are equal only when path and all four pixel edges
    // match.
    bool operator<(const OutlineKey& o) const {
        return std::tie(path, x0, y0, x1, y1) < std::tie(o.path, o.x0, o.y0, o.x1, o.y1);
    }
};

// Entries are not removed here, and a std::map does not move its elements, so references handed
// out by visibleOutline stay valid as others are added.
std::map<OutlineKey, std::vector<Vec2>>& knownOutlines() {
    static std::map<OutlineKey, std::vector<Vec2>> outlines;
    return outlines;
}

}  // namespace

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
    if (texture == nullptr) {
        return nullptr;
    }
    return createWithTexture(texture, Rect(Vec2::zero(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* sprite = new Sprite;
    // Until autorelease the sprite belongs to this function, so a failed init has to delete it.
    if (!sprite->initWithTexture(texture, rect)) {
        delete sprite;
        return nullptr;
    }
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

// Leaves rect_ and the content size alone, so a texture with another layout also needs
// setTextureRect.
void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
}

void Sprite::setTextureRect(const Rect& rect) {
    // The content size follows the rectangle. Setting another content size afterwards stretches
    // the picture, since draw uses both.
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const Transform& worldTransform) {
    if (!texture_) {
        return;
    }
    std::vector<Vertex> vertices;
    const Size size = getContentSize();
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    static const std::vector<Vec2> kWhole;
    // An empty outline stands for the whole rectangle, which is what an untrimmed sprite draws.
    const std::vector<Vec2>& outline = trimmed_ ? visibleOutline() : kWhole;
    const Size pixels = texture_->getPixelSize();
    const float scale = texture_->getContentScale();
    if (outline.size() >= 3 && pixels.width > 0.0f && pixels.height > 0.0f) {
        const float left = rect_.minX() * scale;
        const float top = rect_.minY() * scale;
        const float width = rect_.size.width * scale;
        const float height = rect_.size.height * scale;
        // Outline points are in pixels of the whole picture. Flipping mirrors only the position,
        // while the texture coordinates stay with the point. In a rectangle from 10 to 30, x = 15
        // is a quarter across, or three quarters when flipped.
        const auto corner = [&](Vec2 p) {
            const float fx = (p.x - left) / width;
            const float fy = (p.y - top) / height;
            return Vertex{(flippedX_ ? 1.0f - fx : fx) * size.width,
                          (flippedY_ ? fy : 1.0f - fy) * size.height,
                          std::clamp(p.x / pixels.width, 0.0f, 1.0f),
                          std::clamp(p.y / pixels.height, 0.0f, 1.0f), color};
        };
        vertices.reserve((outline.size() - 2) * 3);
        // A fan around the first point: 5 points give 3 triangles, so 9 vertices.
        for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
            vertices.insert(vertices.end(), {corner(outline[0]), corner(outline[i]), corner(outline[i + 1])});
        }
    } else if (outline.empty()) {
        vertices.reserve(6);
        appendTexturedQuad(vertices, Rect(0, 0, size.width, size.height), *texture_, rect_, color, flippedX_,
                           flippedY_);
    }
    if (!vertices.empty()) {
        renderer.drawTriangles(texture_->getId(), vertices, worldTransform, blend_);
    }
}

const std::vector<Vec2>& Sprite::visibleOutline() {
    const float scale = texture_->getContentScale();
    // Rounded outwards to whole pixels so that no partly covered pixel is lost: edges at 10.2 and
    // 20.5 become 10 and 21.
    const OutlineKey key{texture_->getPath(), static_cast<int>(std::floor(rect_.minX() * scale)),
                         static_cast<int>(std::floor(rect_.minY() * scale)),
                         static_cast<int>(std::ceil(rect_.maxX() * scale)),
                         static_cast<int>(std::ceil(rect_.maxY() * scale))};
    auto& outlines = knownOutlines();
    auto found = outlines.find(key);
    if (found == outlines.end()) {
        std::vector<Vec2> outline;
        // An unreadable picture leaves the outline empty. That is stored too, so the sprite is
        // drawn whole and the read is not tried again for this key.
        if (const std::optional<PicturePixels> picture = readPictureOf(*texture_)) {
            outline = VisibleOutline::around(*picture, key.x0, key.y0, key.x1, key.y1);
            if (outline.empty()) {
                outline = {Vec2(), Vec2()};  // nothing shows: two points, drawn as nothing
            }
        }
        found = outlines.emplace(key, std::move(outline)).first;
    }
    return found->second;
}

}  // namespace engine
