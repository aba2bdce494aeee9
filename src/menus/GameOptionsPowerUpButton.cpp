#include "menus/GameOptionsPowerUpButton.h"

#include "model/Constants.h"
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
    return "";
}

bool GameOptionsPowerUpButton::init(PowerUpType kind) {
    if (!Node::init()) {
        return false;
    }
    kind_ = kind;
    const float s = Constants::aspectRatioScale();
    glow_ = engine::Sprite::create("power-up-glow.png");
    button_ = guiButtonWithVerticalQuadraticSpriteSheet("power-ups.png", static_cast<int>(kind));
    label_ = guiCreateLabel(nameForKind(kind), 10.0f);
    if (!glow_ || !button_ || !label_) {
        return false;
    }
    glow_->setPosition(12.0f, 0.0f);
    glow_->runAction(engine::RepeatForever::create(guiColorChangingAnimation()));
    glow_->setScale(s);
    addChild(glow_);

    const engine::Size preferred = button_->getPreferredSize();
    button_->setPreferredSize({preferred.width * s, preferred.height * s});
    button_->setPosition(12.0f, 0.0f);
    button_->addTarget(this, &GameOptionsPowerUpButton::buttonTouched, engine::ControlEvent::TouchUpInside);
    addChild(button_);

    label_->setAnchorPoint({0.0f, 0.5f});
    label_->setPosition(30.0f, 0.0f);
    addChild(label_);
    activate();
    return true;
}

void GameOptionsPowerUpButton::activate() {
    active_ = true;
    label_->setOpacity(255);
    glow_->setOpacity(255);
    button_->setOpacity(255);
}

void GameOptionsPowerUpButton::deactivate() {
    active_ = false;
    label_->setOpacity(100);
    glow_->setOpacity(0);
    button_->setOpacity(100);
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
