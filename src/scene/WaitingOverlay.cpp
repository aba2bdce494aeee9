/*
 * Builds a screen-sized dim layer with a centred label above it, hidden until there is a name to
 * show. create() runs init() and returns an autoreleased node, or nullptr if a child could not be
 * made; after that showWaitingFor() switches the whole node on and off.
 */
#include "scene/WaitingOverlay.h"

#include <cstdint>

#include "model/Constants.h"
#include "widgets/Widgets.h"

namespace zeltrix {

namespace {
constexpr std::uint8_t kDimAlpha = 150;
constexpr float kTextSize = 22.0f;
}  // namespace

WaitingOverlay* WaitingOverlay::create() {
    auto* overlay = new WaitingOverlay;
    if (!overlay->init()) {
        delete overlay;
        return nullptr;
    }
    overlay->autorelease();
    return overlay;
}

bool WaitingOverlay::init() {
    if (!Node::init()) {
        return false;
    }
    const engine::Size screen = Constants::screenSize();
    dim_ = engine::LayerColor::create({0, 0, 0, kDimAlpha}, screen.width, screen.height);
    label_ = guiCreateLabel("", kTextSize);
    if (!dim_ || !label_) {
        return false;
    }
    addChild(dim_);
    label_->setColor(engine::Color3B::white());
    label_->setPosition(Constants::screenCenter(0.0f, 0.0f));
    addChild(label_);
    setVisible(false);
    return true;
}

void WaitingOverlay::showWaitingFor(const std::optional<std::string>& name) {
    if (!name) {
        setVisible(false);
        return;
    }
    const std::string text = "waiting for " + *name;
    // Repeated calls with the same name leave the label alone. text_ survives hiding, so the same
    // player stalling again needs no new string.
    if (text != text_) {
        text_ = text;
        label_->setString(text_);
    }
    setVisible(true);
}

}  // namespace zeltrix
