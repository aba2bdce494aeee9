/*
 * Turns touches, a seat's two keys and a gamepad into steering for one player. Keys and pad
 * buttons pass through devicePress() and deviceRelease(), which merge the two devices; from there,
 * like touches, they reach onButtonDown() and onButtonUp(), whose held flags choose the direction
 * that steer() sends on. Listening controllers share one process-wide list, through which a pad is
 * given to at most one of them. Labels are placed on entering the scene, and held keys and pad
 * buttons are let go on leaving it.
 */
#include "scene/ControllerView.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/LabelTTF.h"
#include "scene/GamepadSeats.h"
#include "widgets/Widgets.h"

namespace zeltrix {

namespace {

// 22 pixels in a 960 x 640 window, and growing with it.
constexpr float kKeyLabelSize = 11.0f;

// Every controller that listens to pads, for handing out pads in seat order.
std::vector<ControllerView*>& liveControllers() {
    static std::vector<ControllerView*> controllers;
    return controllers;
}

unsigned padBit(engine::GamepadButton button) {
    // One bit per button, so that the shoulder and the d-pad of one side can be tracked
    // separately.
    return 1u << static_cast<unsigned>(button);
}

// 0: not a steering button.
int padSide(engine::GamepadButton button) {
    switch (button) {
        case engine::GamepadButton::LeftShoulder:
        case engine::GamepadButton::DpadLeft:
            return 1;
        case engine::GamepadButton::RightShoulder:
        case engine::GamepadButton::DpadRight:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

ControllerView::~ControllerView() {
    auto& live = liveControllers();
    // The list holds plain pointers, so a controller must leave it before it goes. For one that
    // never listened this removes nothing.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

engine::KeyCode ControllerView::steeringKey(PlayerNumber seat, bool isLeft) {
    using engine::KeyCode;
    switch (seat) {
        case PLAYER_TWO:
            return isLeft ? KeyCode::Left : KeyCode::Right;
        case PLAYER_THREE:
            return isLeft ? KeyCode::Num9 : KeyCode::Num0;
        case PLAYER_FOUR:
            return isLeft ? KeyCode::Num1 : KeyCode::Num2;
        default:
            // Any seat not named above steers with Z and X.
            return isLeft ? KeyCode::Z : KeyCode::X;
    }
}

std::string ControllerView::steeringKeyName(PlayerNumber seat, bool isLeft) {
    const engine::KeyCode key = steeringKey(seat, isLeft);
    const engine::Backend* backend = engine::Director::getInstance()->getBackend();
    return backend ? backend->keyName(key) : engine::usKeyName(key);
}

void ControllerView::setIsReverse(bool reverse) {
    // Set before the redraw, because updateGraphics() picks its cells by the mode.
    reverse_ = reverse;
    updateGraphics();
}

void ControllerView::onButtonDown(bool isLeft) {
    // A press that comes while the player is not playing is not remembered, so a button held into
    // the start of play steers only once it is pressed again.
    if (!player_->isPlaying()) {
        return;
    }
    steer(isLeft ? DIRECTION_LEFT : DIRECTION_RIGHT);
    (isLeft ? leftButtonDown_ : rightButtonDown_) = true;
}

void ControllerView::onButtonUp(bool isLeft) {
    if (isLeft) {
        leftButtonDown_ = false;
        // Lifting one side falls back to the other if that is still down. Hold left, add right:
        // the player turns right; lift right: left again; lift left: straight. There is no
        // isPlaying() check here, so the flags are cleared at any time.
        steer(rightButtonDown_ ? DIRECTION_RIGHT : DIRECTION_STRAIGHT);
    } else {
        rightButtonDown_ = false;
        steer(leftButtonDown_ ? DIRECTION_LEFT : DIRECTION_STRAIGHT);
    }
}

void ControllerView::steer(Direction command) {
    player_->changeMoveDirectionTo(command);
    // The listener is optional and hears the command after the player has taken it.
    if (steeringListener_) {
        steeringListener_(command);
    }
}

void ControllerView::tint(engine::Color3B color, engine::Node* left, engine::Node* right) {
    engine::Node::setColor(color);  // NOLINT(bugprone-parent-virtual-call): ControllerView only declares it
    if (left) {
        left->setColor(color);
    }
    if (right) {
        right->setColor(color);
    }
}

void ControllerView::onEnter() {
    engine::Layer::onEnter();
    // Done on entry rather than in init(), as the spots depend on where the scene has put and
    // turned this layer.
    placeKeyLabels();
    takeClaimedGamepad();
}

void ControllerView::addKeyLabels() {
    for (bool isLeft : {true, false}) {
        engine::LabelTTF* label =
            guiCreateLabel(steeringKeyName(player_->getPlayerNumber(), isLeft), kKeyLabelSize);
        if (!label) {
            continue;
        }
        label->setAnchorPoint({0.5f, 0.5f});
        keyLabels_[isLeft ? 0 : 1] = label;
        addChild(label, 2);
    }
}

void ControllerView::placeKeyLabels() {
    for (bool isLeft : {true, false}) {
        if (engine::LabelTTF* label = getKeyLabel(isLeft)) {
            label->setPosition(convertToNodeSpace(keyLabelSpot(isLeft)));
            // Cancels the layer's own turn to keep the text upright: a controller turned by 180
            // degrees gets labels turned by -180.
            label->setRotation(-getRotation());
        }
    }
}

void ControllerView::takeClaimedGamepad() {
    const int claimed = GamepadSeats::gamepadOf(player_->getPlayerNumber());
    if (gamepad_ != -1 || claimed < 0) {
        return;
    }
    const auto& live = liveControllers();
    // A pad that already steers another controller stays there, even if this seat has claimed it.
    if (std::none_of(live.begin(), live.end(),
                     [claimed](const ControllerView* c) { return c->gamepad_ == claimed; })) {
        gamepad_ = claimed;
    }
}

void ControllerView::onExit() {
    // A release that comes after the layer has left may not reach it, so whatever is held is let
    // go now. If key and pad hold the same side, this call clears only the key, and
    // releaseGamepadButtons() then does the real release.
    if (leftKeyHeld_) {
        deviceRelease(true, leftKeyHeld_);
    }
    if (rightKeyHeld_) {
        deviceRelease(false, rightKeyHeld_);
    }
    releaseGamepadButtons();
    engine::Layer::onExit();
}

void ControllerView::listenToKeysAndGamepads() {
    // Only controllers that get here can be given a pad.
    liveControllers().push_back(this);
    engine::EventDispatcher& dispatcher = engine::Director::getInstance()->getEventDispatcher();

    auto* keys = engine::KeyboardListener::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) {
        const PlayerNumber seat = player_->getPlayerNumber();
        // The held flag filters out repeated key-downs, so a key that stays down presses once.
        if (key == steeringKey(seat, true) && !leftKeyHeld_) {
            devicePress(true, leftKeyHeld_);
        }
        if (key == steeringKey(seat, false) && !rightKeyHeld_) {
            devicePress(false, rightKeyHeld_);
        }
    };
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        const PlayerNumber seat = player_->getPlayerNumber();
        if (key == steeringKey(seat, true) && leftKeyHeld_) {
            deviceRelease(true, leftKeyHeld_);
        }
        if (key == steeringKey(seat, false) && rightKeyHeld_) {
            deviceRelease(false, rightKeyHeld_);
        }
    };
    dispatcher.addKeyboardListener(keys, this);

    auto* pads = engine::GamepadListener::create();
    // Each listening controller runs this for the same new pad. Once one call has assigned it, the
    // later ones find its owner and change nothing.
    pads->onConnected = [](int gamepad) { controllerForGamepad(gamepad); };
    pads->onDisconnected = [this](int gamepad) { gamepadDisconnected(gamepad); };
    pads->onButtonPressed = [this](int gamepad, engine::GamepadButton button, engine::Event*) {
        gamepadPressed(gamepad, button);
    };
    pads->onButtonReleased = [this](int gamepad, engine::GamepadButton button, engine::Event*) {
        gamepadReleased(gamepad, button);
    };
    dispatcher.addGamepadListener(pads, this);
}

void ControllerView::devicePress(bool isLeft, bool& held) {
    held = true;
    // Lit here because onButtonDown() need not do it: ButtonControllerView changes its opacity in
    // its touch handler, which keys and pads do not pass through.
    lightButton(isLeft, true);
    onButtonDown(isLeft);
}

void ControllerView::deviceRelease(bool isLeft, bool& held) {
    // `held` refers to one of the four flags tested below, so it must be cleared first; the test
    // then sees only the other device.
    held = false;
    // The seat's key and its pad steer each side together: held while either holds it.
    if (isLeft ? leftKeyHeld_ || leftPadHeld_ : rightKeyHeld_ || rightPadHeld_) {
        return;
    }
    lightButton(isLeft, false);
    onButtonUp(isLeft);
}

ControllerView* ControllerView::controllerForGamepad(int gamepad) {
    const auto& live = liveControllers();
    // An owner keeps its pad. Failing that, the pad goes to the running controller of the seat
    // that claimed it, and otherwise to a free running one.
    for (ControllerView* c : live) {
        if (c->gamepad_ == gamepad) {
            return c;
        }
    }
    if (const auto seat = GamepadSeats::seatOf(gamepad)) {
        for (ControllerView* c : live) {
            if (c->gamepad_ == -1 && c->isRunning() && c->player_->getPlayerNumber() == *seat) {
                c->gamepad_ = gamepad;
                return c;
            }
        }
    }
    ControllerView* first = nullptr;
    for (ControllerView* c : live) {
        if (c->gamepad_ != -1 || !c->isRunning()) {
            continue;
        }
        // The lowest player number wins, whatever order the controllers were created in. With none
        // free the result is null and the pad stays unassigned.
        if (!first || c->player_->getPlayerNumber() < first->player_->getPlayerNumber()) {
            first = c;
        }
    }
    if (first) {
        first->gamepad_ = gamepad;
    }
    return first;
}

void ControllerView::gamepadPressed(int gamepad, engine::GamepadButton button) {
    const int side = padSide(button);
    // Each controller hears each pad, and only the pad's owner goes on. The side is tested first,
    // so a button that does not steer never assigns a pad.
    if (side == 0 || controllerForGamepad(gamepad) != this) {
        return;
    }
    const bool isLeft = side == 1;
    unsigned& buttons = isLeft ? leftPadButtons_ : rightPadButtons_;
    buttons |= padBit(button);
    bool& held = isLeft ? leftPadHeld_ : rightPadHeld_;
    // A second button on a side already held only adds its bit.
    if (!held) {
        devicePress(isLeft, held);
    }
}

void ControllerView::gamepadReleased(int gamepad, engine::GamepadButton button) {
    const int side = padSide(button);
    // Compares with gamepad_ directly, so a release cannot assign a pad the way a press can.
    if (side == 0 || gamepad != gamepad_) {
        return;
    }
    const bool isLeft = side == 1;
    unsigned& buttons = isLeft ? leftPadButtons_ : rightPadButtons_;
    buttons &= ~padBit(button);
    bool& held = isLeft ? leftPadHeld_ : rightPadHeld_;
    // With the left shoulder and d-pad left both down, lifting one leaves the other's bit set and
    // the side stays held.
    if (held && buttons == 0) {
        deviceRelease(isLeft, held);
    }
}

void ControllerView::gamepadDisconnected(int gamepad) {
    if (gamepad != gamepad_) {
        return;
    }
    releaseGamepadButtons();
    // From here on this controller is free to take another pad.
    gamepad_ = -1;
    GamepadSeats::release(gamepad);
}

void ControllerView::releaseGamepadButtons() {
    // The bits go as well as the flags: a stale one would keep the side held after its next press
    // was lifted.
    leftPadButtons_ = 0;
    rightPadButtons_ = 0;
    if (leftPadHeld_) {
        deviceRelease(true, leftPadHeld_);
    }
    if (rightPadHeld_) {
        deviceRelease(false, rightPadHeld_);
    }
}

}  // namespace zeltrix
