#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Touch.h"
#include "scene/ControllerView.h"

namespace zeltrix {

// The corner controller of a match with three or four human players: a quarter disc of
// radius 103 around the layer's origin, which the scene puts into the player's screen
// corner. The half above the diagonal (y > x in the layer's space) is the left button.
//
// A touch inside the layer's box but farther than 103 from the corner is claimed and
// presses nothing. Each button remembers the touch holding it; a second finger on a held
// button takes its place. When a claimed touch ends it releases the left button if it is
// the left button's touch, otherwise the right button.
class Controller4PView : public ControllerView {
public:
    static constexpr float kRadius = 103.0f;

    static Controller4PView* create(boost::shared_ptr<PlayerModel> player);

    void onButtonDown(bool isLeft) override;
    void onButtonUp(bool isLeft) override;
    void updateGraphics() override;
    void setColor(engine::Color3B color) override;

    // The button's cell of "curve-controls.png" for the current mode.
    engine::Rect calculateTextureRect(bool isLeft) const;
    void touchEnded(engine::Touch* touch);
    engine::Vec2 keyLabelSpot(bool isLeft) const override;

    engine::Sprite* getLeftSprite() const { return leftSprite_.get(); }
    engine::Sprite* getRightSprite() const { return rightSprite_.get(); }

protected:
    using ControllerView::ControllerView;
    bool init() override;
    void lightButton(bool isLeft, bool lit) override;

private:
    bool touchBegan(engine::Touch* touch);

    engine::RefPtr<engine::Touch> leftTouch_;
    engine::RefPtr<engine::Touch> rightTouch_;
    engine::RefPtr<engine::Sprite> leftSprite_;
    engine::RefPtr<engine::Sprite> rightSprite_;
};

}  // namespace zeltrix
