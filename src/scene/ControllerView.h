#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "model/PlayerModel.h"
#include "model/SharedEnums.h"
#include "platform/engine/Color.h"
#include "platform/engine/Input.h"
#include "platform/engine/Layer.h"

namespace engine {
class LabelTTF;
}

namespace zeltrix {

// The base of the on-screen steering controllers: a left and a right button that turn the
// player left or right while held and let it run straight when both are up.
//
// Presses only steer a playing player; releases always clear their button and steer by the
// other button, playing or not. Reverse mode only swaps the pictures: the player model
// inverts the meaning of the commands itself.
//
// Besides its touch buttons every controller answers its seat's two keys (seat 1 Z and X,
// seat 2 Left and Right, seat 3 9 and 0, seat 4 1 and 2, left key first) and one gamepad:
// each pad takes the first human seat, in seat order, that has none when the pad is
// connected or first pressed; its shoulder buttons and d-pad left and right steer. Keys and
// pads go through onButtonDown and onButtonUp and light the same pictures as a touch. An
// unplugged pad releases its buttons and frees its seat; a controller leaving the screen
// releases what its keys and pad held, since their releases would not reach it.
//
// Keeps the player alive. Each kind provides updateGraphics and the colour setter, which
// tints both buttons.
class ControllerView : public engine::Layer {
public:
    ~ControllerView() override;

    virtual void setIsReverse(bool reverse);
    virtual void onButtonDown(bool isLeft);
    virtual void onButtonUp(bool isLeft);
    virtual void updateGraphics() = 0;
    void setColor(engine::Color3B color) override = 0;

    bool isReverse() const { return reverse_; }
    bool isLeftButtonDown() const { return leftButtonDown_; }
    bool isRightButtonDown() const { return rightButtonDown_; }
    const boost::shared_ptr<PlayerModel>& getPlayer() const { return player_; }

    // The seat's left and right steering keys.
    static engine::KeyCode steeringKey(PlayerNumber seat, bool isLeft);
    // Its name as drawn on the button.
    static const char* steeringKeyName(PlayerNumber seat, bool isLeft);
    // The pad that steers this controller, or -1.
    int getGamepad() const { return gamepad_; }

    void onExit() override;

protected:
    explicit ControllerView(boost::shared_ptr<PlayerModel> player) : player_(std::move(player)) {}

    // Registers the key and gamepad listeners; each kind calls it from its set-up.
    void listenToKeysAndGamepads();
    // The small label naming the seat's key for a button, or nullptr without the font.
    engine::LabelTTF* createKeyLabel(bool isLeft) const;
    // The opacity of a button's picture while up and while held, in every kind.
    static constexpr std::uint8_t kIdleOpacity = 150;
    static constexpr std::uint8_t kHeldOpacity = 255;

    // Shows a button held (true) or up, as a touch on it would.
    virtual void lightButton(bool isLeft, bool lit) = 0;
    // The colour setter of every kind: this node and whichever of its two buttons exist.
    void tint(engine::Color3B color, engine::Node* left, engine::Node* right);

private:
    void devicePress(bool isLeft, bool& held);
    void deviceRelease(bool isLeft, bool& held);
    void gamepadPressed(int gamepad, engine::GamepadButton button);
    void gamepadReleased(int gamepad, engine::GamepadButton button);
    void gamepadDisconnected(int gamepad);
    void releaseGamepadButtons();
    // The controller the pad steers, assigning it first if it has none; nullptr when every
    // running controller has a pad.
    static ControllerView* controllerForGamepad(int gamepad);

    boost::shared_ptr<PlayerModel> player_;
    bool leftButtonDown_ = false;
    bool rightButtonDown_ = false;
    bool reverse_ = false;

    bool leftKeyHeld_ = false;
    bool rightKeyHeld_ = false;
    int gamepad_ = -1;
    // Pad buttons held per side (shoulder and d-pad), as bit sets.
    unsigned leftPadButtons_ = 0;
    unsigned rightPadButtons_ = 0;
    bool leftPadHeld_ = false;
    bool rightPadHeld_ = false;
};

}  // namespace zeltrix
