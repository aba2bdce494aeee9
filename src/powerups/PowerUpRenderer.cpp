/*
 * Shows a power-up as two sprites with endless actions and polls it in every frame step to learn
 * when to go. Creation runs init, which reads the kind and so needs a non-null power-up; the
 * autoreleased result must be added to a parent or retained to stay alive.
 */
#include "powerups/PowerUpRenderer.h"

#include "model/PresentationRandom.h"
#include "platform/engine/ActionInterval.h"
#include "widgets/Widgets.h"

namespace zeltrix {

PowerUpRenderer* PowerUpRenderer::create(boost::shared_ptr<PowerUp> powerUp) {
    auto* renderer = new PowerUpRenderer(std::move(powerUp));
    if (!renderer->init()) {
        delete renderer;
        return nullptr;
    }
    renderer->autorelease();
    return renderer;
}

PowerUpRenderer::PowerUpRenderer(boost::shared_ptr<PowerUp> shown) : powerUp(std::move(shown)) {}

engine::Rect PowerUpRenderer::iconRectForType(PowerUpType type) {
    constexpr float kCell = 24.0f;
    return {kCell * static_cast<float>(type), 0.0f, kCell, kCell};
}

bool PowerUpRenderer::init() {
    if (!Node::init()) {
        return false;
    }
    glow = engine::Sprite::create("power-up-glow.png");
    if (glow) {
        addChild(glow.get(), -1);
        glow->runAction(engine::RepeatForever::create(guiColorChangingAnimation()));
    }
    icon = engine::Sprite::create("power-ups.png", iconRectForType(powerUp->getType()));
    if (icon) {
        addChild(icon.get(), -1);
        const float degrees = PresentationRandom::nextInt(0, 1) == 0 ? 360.0f : -360.0f;
        // A whole turn ends where it began, so the repeats join without a jump; -360 turns the
        // other way.
        icon->runAction(engine::RepeatForever::create(engine::RotateBy::create(20.0f, degrees)));
    }
    scheduleUpdate();
    return true;
}

void PowerUpRenderer::update(float /*seconds*/) {
    if (!powerUp->isWaiting()) {
        // This may drop the last reference to the renderer, so no member may be touched after it.
        removeFromParent(true);
    }
}

}  // namespace zeltrix
