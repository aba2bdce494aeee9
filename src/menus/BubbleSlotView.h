#pragma once

#include <string>

#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Sprite.h"

namespace zeltrix {

class BubbleView;

// One player seat of the selection: a ring in the seat's colour, turning slowly, an
// optional bubble lying in it (tinted with that colour) and a hint text that fades in
// and out.
//
// The ring lives in the slot view's parent, beneath it (z-order -10), so it is moved and
// scaled with the slot view by setPosition and setScale rather than by the tree; setUp()
// puts it there once the slot view has a parent. Setting the scale scales ring and
// content, not the slot view. The slot view retains its content.
class BubbleSlotView : public engine::Node {
public:
    // nullptr when the ring picture cannot be loaded.
    static BubbleSlotView* create(engine::Color3B color);

    // Once, after the slot view was added to its parent.
    void setUp();

    bool isEmpty() const { return !content_; }
    BubbleView* getContent() const { return content_.get(); }
    // Replaces the content (the old bubble leaves its parent without cleanup); a new
    // bubble is added to the slot view, tinted and centred, and the hint is hidden at once.
    void setContent(BubbleView* bubble);

    // Tints ring, hint and the bubble lying here; a bubble laid in later takes it too.
    void setSeatColor(engine::Color3B color);

    void showHint(const std::string& text);
    void hideHint();

    void setPosition(engine::Vec2 position) override;
    using Node::setPosition;
    void setScale(float scale) override;

    engine::Sprite* getRing() const { return ring_.get(); }
    engine::LabelTTF* getHintLabel() const { return hint_.get(); }

protected:
    BubbleSlotView() = default;

private:
    bool init(engine::Color3B color);

    engine::RefPtr<engine::Sprite> ring_;
    engine::RefPtr<BubbleView> content_;
    engine::RefPtr<engine::LabelTTF> hint_;
};

}  // namespace zeltrix
