/*
 * Keeps a texture of the whole text and draws it as one quad inside the label's box. create()
 * fills in the fields and calls rasterize(), which asks the backend for the texture and sets the
 * content size. Each setter does the same when its value really changes, so the size is up to date
 * as soon as the setter returns. draw() compares the window scale with the one last used,
 * rasterises again if they differ, then places the text by the two alignments.
 */
#include "platform/engine/LabelTTF.h"

#include <cmath>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"

namespace engine {

LabelTTF::LabelTTF() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           Size dimensions, TextAlignment horizontal, VerticalTextAlignment vertical) {
    auto* label = new LabelTTF;
    if (!label->Node::init()) {
        delete label;
        return nullptr;
    }
    label->text_ = text;
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->horizontal_ = horizontal;
    label->vertical_ = vertical;
    // rasterize() does nothing until this is set, so it comes after the fields and before the
    // call.
    label->initialised_ = true;
    label->rasterize();
    label->autorelease();
    return label;
}

void LabelTTF::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        rasterize();
    }
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName != fontName_) {
        fontName_ = fontName;
        rasterize();
    }
}

void LabelTTF::setFontSize(float size) {
    if (size != fontSize_) {
        fontSize_ = size;
        rasterize();
    }
}

void LabelTTF::setDimensions(Size dimensions) {
    if (!(dimensions == dimensions_)) {
        dimensions_ = dimensions;
        rasterize();
    }
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment) {
    if (alignment != horizontal_) {
        horizontal_ = alignment;
        rasterize();
    }
}

void LabelTTF::setVerticalAlignment(VerticalTextAlignment alignment) {
    if (alignment != vertical_) {
        vertical_ = alignment;
        rasterize();
    }
}

void LabelTTF::rasterize() {
    if (!initialised_) {
        return;
    }
    // Dropped first, so any path below that makes no new texture leaves the label empty rather
    // than showing old text.
    texture_.reset();
    Director* director = Director::instanceIfExists();
    Backend* backend = director != nullptr ? director->getBackend() : nullptr;
    const float scale = backend != nullptr ? director->windowScale() : 0.0f;
    // Stored even when no texture results; otherwise draw() would try again on every frame, for
    // example with a missing font.
    rasterScale_ = scale;
    if (backend != nullptr && scale > 0.0f && !text_.empty() && fontSize_ > 0.0f) {
        const std::string path = FileUtils::getInstance()->fullPathForFontName(fontName_);
        if (path.empty()) {
            FileUtils::getInstance()->reportOnce(
                FileUtils::notFoundLine("Font", fontName_, "its labels stay empty"));
        } else {
            TextRequest request;
            request.fontPath = path;
            // Size 12 at scale 1.5 asks for 18 pixels. The lower bound keeps a tiny size from
            // rounding to 0.
            request.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
            request.text = text_;
            request.alignment = horizontal_;
            request.wrapWidth =
                dimensions_.width > 0.0f ? static_cast<int>(std::lround(dimensions_.width * scale)) : 0;
            // The scale goes along so that the texture's content size reads in design units: 300
            // pixels at 1.5 are 200 units.
            texture_ = Texture2D::create(backend, backend->createTextTexture(request), scale);
        }
    }
    // A zero dimension follows the text along that axis.
    const Size text = texture_ ? texture_->getContentSize() : Size();
    Node::setContentSize(Size(dimensions_.width > 0.0f ? dimensions_.width : text.width,
                              dimensions_.height > 0.0f ? dimensions_.height : text.height));
}

void LabelTTF::draw(Renderer& renderer, const Transform& worldTransform) {
    Director* director = Director::instanceIfExists();
    // Must be worked out just as in rasterize(), with 0 for no backend, or the exact comparison
    // below would fail on every draw.
    const float scale =
        director != nullptr && director->getBackend() != nullptr ? director->windowScale() : 0.0f;
    if (scale != rasterScale_) {
        rasterize();
    }
    if (!texture_) {
        return;
    }
    // Read only now, since rasterising above may have changed both sizes.
    const Size box = getContentSize();
    const Size text = texture_->getContentSize();
    // In a box 200 wide, text 120 wide starts at 0 for left, 40 for centre and 80 for right.
    float x = 0.0f;
    if (horizontal_ == TextAlignment::Center) {
        x = (box.width - text.width) * 0.5f;
    } else if (horizontal_ == TextAlignment::Right) {
        x = box.width - text.width;
    }
    // y goes up, so text taller than the box gets a negative y here and runs out at the bottom: 20
    // - 50 = -30.
    float y = box.height - text.height;  // top
    if (vertical_ == VerticalTextAlignment::Center) {
        y = (box.height - text.height) * 0.5f;
    } else if (vertical_ == VerticalTextAlignment::Bottom) {
        y = 0.0f;
    }
    std::vector<Vertex> vertices;
    vertices.reserve(6);
    appendTexturedQuad(vertices, Rect(x, y, text.width, text.height), *texture_, Rect(Vec2::zero(), text),
                       Color4B(getDisplayedColor(), getDisplayedOpacity()));
    renderer.drawTriangles(texture_->getId(), vertices, worldTransform);
}

}  // namespace engine
