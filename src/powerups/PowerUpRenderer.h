#pragma once

#include <boost/shared_ptr.hpp>

#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Sprite.h"
#include "powerups/PowerUp.h"

namespace zeltrix {

// Draws one waiting power-up: its kind's icon from "power-ups.png", spinning once in 20 s in
// a random sense (drawn from PresentationRandom, never from the match's generator), over "power-up-glow.png"
// cycling through the player colours. A picture that cannot be loaded is left out. In the first frame step in
// which its power-up no longer waits the renderer removes itself from its parent, and so releases the
// power-up it keeps alive.
class PowerUpRenderer : public engine::Node {
public:
    // Returns the renderer autoreleased.
    static PowerUpRenderer* create(boost::shared_ptr<PowerUp> powerUp);

    void update(float seconds) override;

    // The icon's cell in "power-ups.png": 24 × 24 cells in one row, in PowerUpType order.
    static engine::Rect iconRectForType(PowerUpType type);

    const boost::shared_ptr<PowerUp>& getPowerUp() const { return powerUp_; }
    // Null when its picture could not be loaded.
    engine::Sprite* getIcon() const { return icon_.get(); }
    engine::Sprite* getGlow() const { return glow_.get(); }

private:
    explicit PowerUpRenderer(boost::shared_ptr<PowerUp> shown);
    bool init() override;

    boost::shared_ptr<PowerUp> powerUp_;
    engine::RefPtr<engine::Sprite> icon_;
    engine::RefPtr<engine::Sprite> glow_;
};

}  // namespace zeltrix
