#pragma once

#include "platform/engine/ControlButton.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scale9Sprite.h"
#include "scene/ControllerView.h"

namespace zeltrix {

// What the one- and two-player controllers share: two 77 x 77 button controls on cells of
// "curve-two-player-controls.png", at opacity 150 while up and 255 while held. Each kind
// only places the buttons. The left button is anchored at its top-left corner, the right
// one at its bottom-left corner.
class ButtonControllerView : public ControllerView {
public:
    static constexpr float kButtonSize = 77.0f;

    void updateGraphics() override;
    void setColor(engine::Color3B color) override;

    // The button's cell for the current mode.
    engine::Rect calculateTextureRect(bool isLeft) const;
    // The button's cell as a nine-slice picture that scales as a whole.
    engine::Scale9Sprite* createBackgroundSprite(bool isLeft) const;
    engine::ControlButton* createControlButton(bool isLeft);
    // Touch-down presses the sender's button, either touch-up releases it; a sender that
    // is not one of the two buttons is ignored.
    void receivedButtonTouched(engine::Ref* sender, engine::ControlEvent event);

    engine::ControlButton* getLeftButton() const { return leftButton_.get(); }
    engine::ControlButton* getRightButton() const { return rightButton_.get(); }

protected:
    using ControllerView::ControllerView;
    // Creates both buttons (not yet added) and the key and pad listeners.
    bool initButtons();
    void lightButton(bool isLeft, bool lit) override;
    // In the screen corner the button covers, 22 units in from both edges.
    engine::Vec2 keyLabelSpot(bool isLeft) const override;

    engine::RefPtr<engine::ControlButton> leftButton_;
    engine::RefPtr<engine::ControlButton> rightButton_;
};

}  // namespace zeltrix
