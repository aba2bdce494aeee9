#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/BitmapFontParser.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Texture2D.h"

namespace engine {

// Text drawn from the glyphs of a bitmap font (a text .fnt descriptor and its pages).
//
// The descriptor's numbers are pixels of the resource tier it was found in; they are
// divided by the content scale to give design units. Lines break at '\n' and are left
// aligned; characters the font lacks are skipped. The text is read as UTF-8 (invalid bytes
// are skipped). The content size is the widest line's advance by the lines' height; the
// anchor point is the centre. Glyphs are tinted by the displayed colour and opacity.
class LabelBMFont : public Node {
public:
    // nullptr when the descriptor or one of its pages is missing or malformed; the file is
    // named once on stderr.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const BitmapFont& getFont() const { return *font_; }

    void draw(Renderer& renderer, const Transform& worldTransform) override;

protected:
    LabelBMFont();

private:
    struct Quad {
        Rect quad;    // node space
        Rect source;  // page design units, origin top left
        int page = 0;
    };

    void layout();

    std::string text_;
    std::shared_ptr<const BitmapFont> font_;
    std::vector<RefPtr<Texture2D>> pages_;
    std::vector<Quad> quads_;
    float scale_ = 1.0f;  // descriptor pixels per design unit
};

}  // namespace engine
