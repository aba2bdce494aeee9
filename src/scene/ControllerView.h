#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <functional>
#include <string>

#include "model/PlayerModel.h"
#include "model/SharedEnums.h"
#include "platform/engine/Color.h"
#include "platform/engine/Input.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/RefPtr.h"

namespace zeltrix {

// The base of the on-screen steering controllers: a left and a right button that turn the
// player left or right while held and let it run straight when both are up.
//
// Presses only steer a playing player; releases always clear their button and steer by the
// other button, playing or not. Reverse mode only swaps the pictures: the player model
// inverts the meaning of the commands itself.
//
// Besides its touch buttons every controller answers its seat's two keys (seat 1 Z and X,
// seat 2 Left and Right, seat 3 9 and 0, seat 4 1 and 2, left key first, by position) and
// one gamepad: a pad that took a seat on the title steers that seat; any other pad takes
// the first human seat, in seat order, that has none when the pad is connected or first
// pressed. Its shoulder buttons and d-pad left and right steer. The two keys are named
// upright beside their buttons in the margin outside the field, as the active keyboard
// layout names them. Keys and
// pads go through onButtonDown and onButtonUp and light the same pictures as a touch; a
// side held by both the key and the pad stays held until both let go. An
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
    // Told every command of this controller as given, before the player's replace function
    // (an online guest sends it to the host, which swaps it as the power-ups say).
    void setSteeringListener(std::function<void(Direction)> listener) {
        steeringListener_ = std::move(listener);
    }

    // The seat's left and right steering keys.
    static engine::KeyCode steeringKey(PlayerNumber seat, bool isLeft);
    // Its name in the active keyboard layout ("Y" for seat 1's left key on a German one).
    static std::string steeringKeyName(PlayerNumber seat, bool isLeft);
    // The pad that steers this controller, or -1.
    int getGamepad() const { return gamepad_; }

    void onEnter() override;
    void onExit() override;
    // The labels naming the two keys, or nullptr without the font.
    engine::LabelTTF* getKeyLabel(bool isLeft) const { return keyLabels_[isLeft ? 0 : 1].get(); }
    // Where a button's key name stands, in world space: in the margin outside the field,
    // on that button.
    virtual engine::Vec2 keyLabelSpot(bool isLeft) const = 0;

protected:
    explicit ControllerView(boost::shared_ptr<PlayerModel> player) : player_(std::move(player)) {}

    // Registers the key and gamepad listeners; each kind calls it from its set-up.
    void listenToKeysAndGamepads();
    // Adds the labels naming the seat's keys; onEnter puts them at keyLabelSpot, upright.
    void addKeyLabels();
    // The opacity of a button's picture while up and while held, in every kind.
    static constexpr std::uint8_t kIdleOpacity = 150;
    static constexpr std::uint8_t kHeldOpacity = 255;

    // Shows a button held (true) or up, as a touch on it would.
    virtual void lightButton(bool isLeft, bool lit) = 0;
    // The colour setter of every kind: this node and whichever of its two buttons exist.
    void tint(engine::Color3B color, engine::Node* left, engine::Node* right);

private:
    // The command to the player, and to the listener.
    void steer(Direction command);
    void devicePress(bool isLeft, bool& held);
    void deviceRelease(bool isLeft, bool& held);
    void gamepadPressed(int gamepad, engine::GamepadButton button);
    void gamepadReleased(int gamepad, engine::GamepadButton button);
    void gamepadDisconnected(int gamepad);
    void releaseGamepadButtons();
    // Takes the pad that claimed this seat on the title, unless another controller has it.
    void takeClaimedGamepad();
    void placeKeyLabels();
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
    engine::RefPtr<engine::LabelTTF> keyLabels_[2];
    std::function<void(Direction)> steeringListener_;
};

}  // namespace zeltrix
