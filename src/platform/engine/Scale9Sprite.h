#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/StretchedEdge.h"
#include "platform/engine/Texture2D.h"

namespace engine {

// A nine-slice picture: the rectangle of a texture split by cap insets into corners that
// keep their size, edges that stretch along one axis and a middle that stretches in both.
//
// The rectangle is in texture design units with the origin at the top left (as for
// Sprite); the cap insets give the middle part relative to that rectangle. Insets that
// cover the whole rectangle leave no corners, so the whole picture simply scales; empty
// insets take the middle third. When the size is smaller than the two caps together, the
// caps shrink in proportion. The content size (setContentSize or setPreferredSize) is the
// drawn size, the rectangle's size at first; the anchor point is the centre.
class Scale9Sprite : public Node {
public:
    // nullptr when the file is missing or cannot be loaded (see TextureCache::addImage):
    // the caller leaves the node out, so nothing is drawn in its place.
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    // The whole picture, insets covering it.
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* createWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets);

    void setPreferredSize(Size size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getTextureRect() const { return rect_; }
    const Rect& getCapInsets() const { return insets_; }
    // Draws only the outer band of this width (content units) of the drawn size, for a
    // picture that is transparent further in: those pixels are not filled at all. 0 (the
    // default) draws everything.
    void setFrameWidth(float width) { frameWidth_ = width; }
    float getFrameWidth() const { return frameWidth_; }
    // Draws the edges whose texels do not change along their stretch as untextured strips of
    // the same colours (see StretchedEdge), where the backend gives the picture's pixels; the
    // corners and the middle stay textured. Off by default.
    void setEdgesAsStrips(bool strips) { edgesAsStrips_ = strips; }

    void draw(Renderer& renderer, const Transform& worldTransform) override;

protected:
    Scale9Sprite();

private:
    struct EdgeColors {
        Rect source;
        StretchAxis stretch;
        std::optional<std::vector<ColorStop>> stops;  // nullopt: drawn textured
    };

    // The texture's picture, read from its file at the first ask only.
    class PictureOnce {
    public:
        explicit PictureOnce(const Texture2D& texture);
        const PicturePixels* get();  // nullptr when the backend gives no pixels

    private:
        const Texture2D& texture_;
        bool read_ = false;
        std::optional<PicturePixels> pixels_;
    };

    bool init(Texture2D* texture, const Rect& rect, const Rect& capInsets);
    // The colours across the edge piece showing `source`, worked out on its first draw.
    const std::optional<std::vector<ColorStop>>& edgeColors(const Rect& source, StretchAxis stretch,
                                                            PictureOnce& picture);

    RefPtr<Texture2D> texture_;
    Rect rect_;
    Rect insets_;
    float frameWidth_ = 0.0f;
    bool edgesAsStrips_ = false;
    std::vector<EdgeColors> edgeColors_;
};

}  // namespace engine
