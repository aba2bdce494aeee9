#pragma once

#include "platform/engine/ControlButton.h"
#include "platform/engine/FocusGroup.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"

namespace zeltrix {

// The leave-match dialog, pushed over the match scene: yes drops the match and returns to
// the root scene (the title), no pops the dialog and the paused match carries on. Both
// play "round_pop_click1.wav". The back key (Escape) and a gamepad's B or Back answer no.
// The keyboard and pad focus starts on no; Left, Right and Tab move it, Enter, Space and A
// answer what it is on.
class BackToMainMenuScene : public engine::Scene {
public:
    static BackToMainMenuScene* create();

    void yesButtonTouched(engine::Ref* sender);
    void noButtonTouched(engine::Ref* sender);

    engine::ControlButton* getYesButton() const { return yesButton_.get(); }
    engine::ControlButton* getNoButton() const { return noButton_.get(); }
    engine::FocusGroup* getFocus() const { return focus_.get(); }

protected:
    BackToMainMenuScene() = default;
    bool init() override;

private:
    engine::RefPtr<engine::ControlButton> noButton_;
    engine::RefPtr<engine::ControlButton> yesButton_;
    engine::RefPtr<engine::FocusGroup> focus_;
};

}  // namespace zeltrix
