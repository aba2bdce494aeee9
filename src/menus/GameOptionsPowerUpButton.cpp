/*
 * Assembles a toggle from a name, a pressable picture and a glow, and keeps its state in one flag
 * that the opacities mirror. init builds the parts and ends by activating them. A press goes
 * through buttonTouched, which clicks and flips the state, while activate and deactivate change it
 * silently, as the scene needs when it applies stored settings.
 */
#include "menus/GameOptionsPowerUpButton.h"

#include "platform/engine/AudioEngine.h"
#include "widgets/Widgets.h"

namespace zeltrix {

GameOptionsPowerUpButton* GameOptionsPowerUpButton::create(PowerUpType kind) {
    auto* button = new GameOptionsPowerUpButton;
    if (!button->init(kind)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

const char* GameOptionsPowerUpButton::nameForKind(PowerUpType kind) {
    switch (kind) {
        case POWER_UP_INVINCIBLE:
            return "Invincible";
        case POWER_UP_ADD_POINT:
            return "Extra Point";
        case POWER_UP_SPEED_UP:
            return "Speed";
        case POWER_UP_JUST_CURVES:
            return "Just Curves";
        case POWER_UP_CHANGE_CONTROLS:
            return "Inverse Controls";
        case POWER_UP_BREAK_THROUGH_WALLS:
            return "Freedom";
    }
    // Reached only by a value outside the cases, such as a bad cast; the caller still gets a valid
    // string, not null.
    return "";
}

// The durations are plain text, not read from the game's rules, so a changed duration has to be
// changed here as well.
const char* GameOptionsPowerUpButton::descriptionForKind(PowerUpType kind) {
    switch (kind) {
        case POWER_UP_INVINCIBLE:
            return "Invincible: for 8 seconds your curve passes through every line.";
        case POWER_UP_ADD_POINT:
            return "Extra Point: you score a point at once.";
        case POWER_UP_SPEED_UP:
            return "Speed: your curve runs much faster for 5 seconds.";
        case POWER_UP_JUST_CURVES:
            return "Just Curves: for 8 seconds every curve can only turn.";
        case POWER_UP_CHANGE_CONTROLS:
            return "Inverse Controls: everyone's left and right swap for 5 seconds.";
        case POWER_UP_BREAK_THROUGH_WALLS:
            return "Freedom: the walls open for everyone, until the next Freedom.";
    }
    return "";
}

bool GameOptionsPowerUpButton::init(PowerUpType kind) {
    if (!Node::init()) {
        return false;
    }
    kind_ = kind;
    // The name is the one part the toggle cannot do without, so it is made first and showOpacities
    // uses it unchecked.
    label_ = guiCreateLabel(nameForKind(kind), 10.0f);
    if (!label_) {
        return false;
    }
    // A part whose picture is missing (named on stderr) is left out; the toggle keeps its state.
    glow_ = engine::Sprite::create("power-up-glow.png");
    if (glow_) {
        glow_->setPosition(12.0f, 0.0f);
        // The colour cycle is not stopped by deactivate, which only sets the glow's opacity to 0,
        // so activate has nothing to restart.
        glow_->runAction(engine::RepeatForever::create(guiColorChangingAnimation()));
        addChild(glow_);
    }
    // The kind's number selects the picture, so the sheet and the enum have to keep the same
    // order.
    button_ = guiButtonWithVerticalQuadraticSpriteSheet("power-ups.png", static_cast<int>(kind));
    if (button_) {
        button_->setPosition(12.0f, 0.0f);
        button_->addTarget(this, &GameOptionsPowerUpButton::buttonTouched,
                           engine::ControlEvent::TouchUpInside);
        addChild(button_);
    }

    // Anchored at its left edge, so names of different lengths all start 30 to the right of the
    // node's origin.
    label_->setAnchorPoint({0.0f, 0.5f});
    label_->setPosition(30.0f, 0.0f);
    addChild(label_);
    // Comes last because it sets the opacity of parts that must exist by now.
    activate();
    return true;
}

void GameOptionsPowerUpButton::activate() {
    active_ = true;
    showOpacities(255, 255);
}

void GameOptionsPowerUpButton::deactivate() {
    active_ = false;
    // 100 of 255 leaves the picture and name at about two fifths strength; the button stays
    // enabled, so a press can turn the kind on again.
    showOpacities(100, 0);
}

void GameOptionsPowerUpButton::showOpacities(std::uint8_t labelAndButton, std::uint8_t glow) {
    label_->setOpacity(labelAndButton);
    if (glow_) {
        glow_->setOpacity(glow);
    }
    if (button_) {
        button_->setOpacity(labelAndButton);
    }
}

void GameOptionsPowerUpButton::buttonTouched(engine::Ref*) {
    engine::AudioEngine::getInstance()->playEffect("round_pop_click1.wav");
    if (active_) {
        deactivate();
    } else {
        activate();
    }
}

}  // namespace zeltrix
