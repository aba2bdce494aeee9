#pragma once

#include <string>

#include "platform/engine/Backend.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Texture2D.h"

namespace engine {

enum class VerticalTextAlignment { Top, Center, Bottom };

// Text in a TrueType font, rasterised by the backend at the pixel size it is shown at:
// the font size times the window's pixels per design unit. It is rasterised again when
// the text, font, size, dimensions or alignment change, and at the next draw after the
// window scale changed.
//
// The font is a file name or a face name (see FileUtils::fullPathForFontName). With zero
// dimensions the content size is the text's size; otherwise it is the dimensions (a zero
// width or height follows the text), the text wraps at the width and is placed in the box
// by the two alignments. All sizes are
// in design units; the anchor point is the centre. Text is white, tinted by the displayed
// colour and opacity. A font that cannot be found gives a label that draws nothing (said
// once per font on stderr).
class LabelTTF : public Node {
public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            Size dimensions = Size(), TextAlignment horizontal = TextAlignment::Center,
                            VerticalTextAlignment vertical = VerticalTextAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return horizontal_; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return vertical_; }

    // The rasterised text, or nullptr (empty text, missing font, no backend).
    Texture2D* getTexture() const { return texture_.get(); }

    void draw(Renderer& renderer, const Transform& worldTransform) override;

protected:
    LabelTTF();

private:
    void rasterize();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.0f;
    Size dimensions_;
    TextAlignment horizontal_ = TextAlignment::Center;
    VerticalTextAlignment vertical_ = VerticalTextAlignment::Top;
    RefPtr<Texture2D> texture_;
    float rasterScale_ = 0.0f;  // window scale of the current texture
    bool initialised_ = false;
};

}  // namespace engine
