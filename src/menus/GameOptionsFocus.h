#pragma once

#include "platform/engine/FocusGroup.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

namespace zeltrix {

class GameOptionsScene;

// The keyboard and pad side of the match options: the focus visits the three steppers, the
// six power-up toggles, start and back, and starts on the points stepper. Left and Right
// (or the d-pad) step a focused stepper down and up, Enter, Space or A toggle a power-up or
// press a button, B goes back. While a power-up has the visible focus, a line under the
// title says in one sentence what it does.
class GameOptionsFocus : public engine::Node {
public:
    // Added by the scene after its controls exist; the scene outlives it.
    static GameOptionsFocus* create(GameOptionsScene& scene);

    engine::FocusGroup* getFocus() const { return focus_.get(); }
    engine::LabelTTF* getHintLabel() const { return hint_.get(); }

    void update(float dt) override;

protected:
    explicit GameOptionsFocus(GameOptionsScene& scene) : scene_(scene) {}
    bool init() override;

private:
    void addSteppers();
    void addPowerUps();
    void addButtons();

    GameOptionsScene& scene_;
    engine::RefPtr<engine::FocusGroup> focus_;
    engine::RefPtr<engine::LabelTTF> hint_;
};

}  // namespace zeltrix
