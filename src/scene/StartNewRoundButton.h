#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Sprite.h"
#include "scene/StartNewRoundButtonDelegate.h"

namespace zeltrix {

// The button in the middle of the field that starts each round: a colour-cycling glow, the
// button picture and a black text, all centred on the node. The scene moves, scales,
// fades and rotates the node; the node itself runs only the countdown and the glow.
//
// Opacity does not cascade: setOpacity hands the value to glow, button and label itself,
// and enables the button control only above 250, so a fade makes it touchable only once
// it is fully shown. setColor tints glow and button, never the text.
//
// startCountDown shows "3", "2", "1" (each with "countdown.wav") and "GO" (with
// "countdown-finished.wav") one second apart, on the node's own action list, and tells the
// delegate one second after "GO". A second call while counting is ignored. The delegate is
// not owned and must outlive the countdown.
class StartNewRoundButton : public engine::Node {
public:
    static StartNewRoundButton* create(StartNewRoundButtonDelegate* delegate);

    void setOpacity(std::uint8_t opacity) override;
    void setColor(engine::Color3B color) override;

    virtual void setString(const std::string& text);
    // Stops the colour cycle; the glow keeps its tint of that moment.
    virtual void stopGlowAnimation();

    void startCountDown();
    bool isCountDownRunning() const { return countDownRunning_; }
    // "START" in font size 15 again; the glow is left as it is.
    void reset();

    void countDownFinished();
    void playCountdownSound();
    void playCountdownFinishedSound();

    // The control whose touch-up-inside the scene listens to; null without its picture.
    engine::ControlButton* getButton() const { return button_.get(); }
    engine::Sprite* getGlow() const { return glow_.get(); }
    engine::LabelTTF* getLabel() const { return label_.get(); }

protected:
    explicit StartNewRoundButton(StartNewRoundButtonDelegate* delegate) : delegate_(delegate) {}
    bool init() override;

private:
    engine::RefPtr<engine::ControlButton> button_;
    engine::RefPtr<engine::Sprite> glow_;
    engine::RefPtr<engine::LabelTTF> label_;
    StartNewRoundButtonDelegate* delegate_;
    bool countDownRunning_ = false;
};

}  // namespace zeltrix
