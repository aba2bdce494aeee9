/*
 * Keeps two display choices in step across three places: the stored settings, the process-wide
 * state in Constants and CurveRenderer, and the two labels. At launch applyStored copies the store
 * into that state. Later handleKey reads the state back, flips one choice, applies and stores
 * both, and has showChoices rewrite the labels from the state.
 */
#include "menus/AccessibilityChoices.h"

#include "menus/ShortWindowScale.h"
#include "model/Constants.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/UserDefault.h"
#include "scene/CurveRenderer.h"
#include "widgets/Widgets.h"

namespace zeltrix {

namespace {

constexpr float kFontSize = 9.0f;

// Shared by launch and key handling, so both map the flags onto palette and renderer in the same
// way.
void apply(bool colourBlindSafe, bool reducedFlashing) {
    Constants::setSeatPalette(colourBlindSafe ? Constants::SeatPalette::ColourBlindSafe
                                              : Constants::SeatPalette::Standard);
    CurveRenderer::setReducedFlashing(reducedFlashing);
}

}  // namespace

void AccessibilityChoices::applyStored() {
    const engine::UserDefault* store = engine::UserDefault::getInstance();
    // A key that was never stored reads as false, which gives the standard palette and full
    // flashing.
    apply(store->getBoolForKey(kPaletteKey, false), store->getBoolForKey(kReducedFlashingKey, false));
}

AccessibilityChoices* AccessibilityChoices::create() {
    auto* choices = new AccessibilityChoices;
    if (!choices->init()) {
        delete choices;
        return nullptr;
    }
    choices->autorelease();
    return choices;
}

bool AccessibilityChoices::init() {
    if (!Node::init()) {
        return false;
    }
    // The blanks are placeholders; showChoices sets the real texts before init returns.
    palette_ = guiCreateLabel(" ", kFontSize);
    flashing_ = guiCreateLabel(" ", kFontSize);
    if (!palette_ || !flashing_) {
        return false;
    }
    const engine::Size screen = Constants::screenSize();
    // At a screen width of 480 the labels stand at x = 144 and x = 336.
    palette_->setPosition(0.3f * screen.width, 0.175f * screen.height);
    flashing_->setPosition(0.7f * screen.width, 0.175f * screen.height);
    for (engine::LabelTTF* label : {palette_.get(), flashing_.get()}) {
        label->setColor(engine::Color3B::white());
        label->setScale(shortWindowScale());
        addChild(label);
    }
    showChoices();

    auto* keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        if (!event->isCancelled()) {
            handleKey(key);
        }
    };
    engine::Director::getInstance()->getEventDispatcher().addKeyboardListener(keys, this);
    return true;
}

bool AccessibilityChoices::handleKey(engine::KeyCode key) {
    // The current values come from the live state, not from fields of this node, so a new node
    // needs no setting up to toggle correctly.
    bool colourBlindSafe = Constants::seatPalette() == Constants::SeatPalette::ColourBlindSafe;
    bool reducedFlashing = CurveRenderer::isReducedFlashing();
    if (key == engine::KeyCode::C) {
        colourBlindSafe = !colourBlindSafe;
    } else if (key == engine::KeyCode::F) {
        reducedFlashing = !reducedFlashing;
    } else {
        // Other keys leave here before anything is applied, stored or played.
        return false;
    }
    apply(colourBlindSafe, reducedFlashing);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kPaletteKey, colourBlindSafe);
    store->setBoolForKey(kReducedFlashingKey, reducedFlashing);
    store->flush();
    engine::AudioEngine::getInstance()->playEffect("round_pop_click1.wav");
    // Comes after apply because the labels are worded from the applied state.
    showChoices();
    return true;
}

void AccessibilityChoices::showChoices() {
    const bool safe = Constants::seatPalette() == Constants::SeatPalette::ColourBlindSafe;
    palette_->setString(safe ? "Colours: colour-blind safe (C)" : "Colours: standard (C)");
    flashing_->setString(CurveRenderer::isReducedFlashing() ? "Flashing: reduced (F)" : "Flashing: full (F)");
}

}  // namespace zeltrix
