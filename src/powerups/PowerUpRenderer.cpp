/*
 * Shows a power-up for as long as it waits. Initialisation adds the glow and the spinning icon and
 * schedules the frame step, which polls the power-up's state and takes the node away; no event is
 * needed for that.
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

PowerUpRenderer::PowerUpRenderer(boost::shared_ptr<PowerUp> shown) : powerUp_(std::move(shown)) {}

engine::Rect PowerUpRenderer::iconRectForType(PowerUpType type) {
    constexpr float kCell = 24.0f;
    // A type with the value 2 has its cell at x = 48.
    return {kCell * static_cast<float>(type), 0.0f, kCell, kCell};
}

bool PowerUpRenderer::init() {
    if (!Node::init()) {
        return false;
    }
    glow_ = engine::Sprite::create("power-up-glow.png");
    if (glow_) {
        glow_->setTrimmedToVisiblePixels(true);  // a round glow in a square picture
        addChild(glow_.get(), -1);
        glow_->runAction(engine::RepeatForever::create(guiColorChangingAnimation()));
    }
    icon_ = engine::Sprite::create("power-ups.png", iconRectForType(powerUp_->getType()));
    if (icon_) {
        // Both pictures have order -1, so the icon must be added after the glow to lie over it.
        addChild(icon_.get(), -1);
        const float degrees = PresentationRandom::nextInt(0, 1) == 0 ? 360.0f : -360.0f;
        icon_->runAction(engine::RepeatForever::create(engine::RotateBy::create(20.0f, degrees)));
    }
    scheduleUpdate();
    return true;
}

void PowerUpRenderer::update(float /*seconds*/) {
    if (!powerUp_->isWaiting()) {
        // This may release the last reference to the renderer, so no member may be used
        // afterwards.
        removeFromParent(true);
    }
}

}  // namespace zeltrix
