#pragma once

#include <string>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Texture2D.h"

namespace engine {

// A picture, or a rectangle of one, drawn as two textured triangles tinted by the
// displayed colour and opacity.
//
// Texture rectangles are in design units (the pixels of the small tier) with the origin
// at the top left of the picture and y growing downwards, as image editors show them; the
// sprite samples them at the content scale of its texture. The content size is the
// rectangle's size; the anchor point is the centre. The sprite retains its texture.
class Sprite : public Node {
public:
    // nullptr when the file is missing or cannot be loaded (see TextureCache::addImage):
    // the caller leaves the node out, so nothing is drawn in its place.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    // nullptr without a texture.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool initWithTexture(Texture2D* texture, const Rect& rect);

    Texture2D* getTexture() const { return texture_.get(); }
    // Keeps the current rectangle.
    void setTexture(Texture2D* texture);
    // Also sets the content size to the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }
    // Draws the rectangle through a polygon around its visible pixels (see VisibleOutline)
    // where the backend gives the picture's pixels, for large pictures that are mostly
    // transparent: the same picture with fewer pixels filled. Off by default.
    void setTrimmedToVisiblePixels(bool trimmed) { trimmed_ = trimmed; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const Transform& worldTransform) override;

protected:
    Sprite();

private:
    // The outline of the rectangle's visible pixels in picture pixels; empty: the whole rectangle.
    const std::vector<Vec2>& visibleOutline();

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool trimmed_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

// Appends two triangles covering quad (node space) with the texture rectangle source
// (texture design units, origin top left).
void appendTexturedQuad(std::vector<Vertex>& out, const Rect& quad, const Texture2D& texture,
                        const Rect& source, Color4B color, bool flipX = false, bool flipY = false);

}  // namespace engine
