#pragma once

#include "platform/engine/ControlButton.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

namespace zeltrix {

// A number between a minus and a plus button; the node's origin is the control's centre.
//
// The value is taken as given, even outside the bounds, and shown unchanged until a
// press; a press moves it by one towards the pressed side, or onto the bound when it
// would pass it (150 with maximum 99: plus gives 99, minus 149).
class GameOptionsStepper : public engine::Node {
public:
    // Without the arrow picture the stepper has no buttons (getMinusButton and
    // getPlusButton answer nullptr) and only shows its value.
    static GameOptionsStepper* create(int value, int minimum, int maximum);

    int getValue() const { return value_; }
    int getMinimum() const { return minimum_; }
    void minusButtonTouched(engine::Ref* sender);
    void plusButtonTouched(engine::Ref* sender);
    void updateLabel();

    engine::LabelTTF* getValueLabel() const { return label_.get(); }
    engine::ControlButton* getMinusButton() const { return minus_.get(); }
    engine::ControlButton* getPlusButton() const { return plus_.get(); }

protected:
    GameOptionsStepper() = default;

private:
    bool init(int value, int minimum, int maximum);

    int minimum_ = 0;
    int value_ = 0;
    int maximum_ = 0;
    engine::RefPtr<engine::LabelTTF> label_;
    engine::RefPtr<engine::ControlButton> minus_;
    engine::RefPtr<engine::ControlButton> plus_;
};

}  // namespace zeltrix
