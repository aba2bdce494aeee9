#pragma once

#include <cstdint>

#include "model/SharedEnums.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Sprite.h"

namespace zeltrix {

// A toggle for one power-up kind: its picture on a colour-cycling glow, and its name.
// Active at creation; inactive it is dimmed and the glow is hidden.
class GameOptionsPowerUpButton : public engine::Node {
public:
    // A part whose picture cannot be loaded is left out (its getter answers nullptr).
    static GameOptionsPowerUpButton* create(PowerUpType kind);
    // The label of a kind ("Invincible", "Extra Point", ...).
    static const char* nameForKind(PowerUpType kind);
    // One sentence on what picking the kind up does, for a new player.
    static const char* descriptionForKind(PowerUpType kind);

    PowerUpType getKind() const { return kind_; }
    bool isActive() const { return active_; }
    void activate();
    void deactivate();
    // Toggles.
    void buttonTouched(engine::Ref* sender);

    engine::ControlButton* getButton() const { return button_.get(); }
    engine::LabelTTF* getNameLabel() const { return label_.get(); }
    engine::Sprite* getGlow() const { return glow_.get(); }

protected:
    GameOptionsPowerUpButton() = default;

private:
    bool init(PowerUpType kind);
    void showOpacities(std::uint8_t labelAndButton, std::uint8_t glow);

    PowerUpType kind_ = POWER_UP_INVINCIBLE;
    bool active_ = true;
    engine::RefPtr<engine::LabelTTF> label_;
    engine::RefPtr<engine::ControlButton> button_;
    engine::RefPtr<engine::Sprite> glow_;
};

}  // namespace zeltrix
