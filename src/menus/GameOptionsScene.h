#pragma once

#include "menus/GameOptionsPowerUpButton.h"
#include "menus/GameOptionsStepper.h"
#include "menus/MatchLauncher.h"
#include "menus/StoredSettings.h"
#include "model/SharedEnums.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/Input.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"

namespace zeltrix {

class GameOptionsFocus;

// The match options between the player selection and the match: points for victory
// (1 to 99), curve speed and curve radius (1 to 10), and one toggle per power-up kind,
// read from the stored settings when the scene is made and written back (then flushed)
// every time it exits, forwards into the match or backwards to the title.
//
// Start pushes the match for the four seat types given at creation; back, on screen or
// the device back key, pops to the title and spares the title its next ad. The keyboard and
// pad reach every control through GameOptionsFocus.
class GameOptionsScene : public engine::Scene {
public:
    static GameOptionsScene* create(CurveGamePlayerType type0, CurveGamePlayerType type1,
                                    CurveGamePlayerType type2, CurveGamePlayerType type3);

    void startGame(engine::Ref* sender);
    void backButtonTouched(engine::Ref* sender);
    void keyReleased(engine::KeyCode key);
    void onExit() override;
    void saveToUserDefaults();

    // What startGame would hand to the match now: the steppers' values, a negative one
    // replaced by its stepper's minimum (the match takes unsigned numbers).
    MatchSetup matchSetup() const;

    GameOptionsStepper* getPointsStepper() const { return points_.get(); }
    GameOptionsStepper* getSpeedStepper() const { return speed_.get(); }
    GameOptionsStepper* getRadiusStepper() const { return radius_.get(); }
    GameOptionsPowerUpButton* getPowerUpButton(PowerUpType kind) const { return powerUps_[kind].get(); }
    engine::ControlButton* getStartButton() const { return startButton_.get(); }
    engine::ControlButton* getBackButton() const { return backButton_.get(); }
    // The keyboard and pad focus over the controls, or nullptr when it could not be made.
    GameOptionsFocus* getKeyboardFocus() const { return keyboardFocus_.get(); }

protected:
    GameOptionsScene() = default;

private:
    bool init(CurveGamePlayerType type0, CurveGamePlayerType type1, CurveGamePlayerType type2,
              CurveGamePlayerType type3);
    // A titled stepper over a stored setting; heights are fractions of the window's.
    struct StepperRow {
        const char* title;
        float titleY;
        double stepperY;
        const char* key;
        int fallback;
        settings::SettingRange range;
    };

    void addLabel(const char* text, float size, engine::Vec2 anchor, engine::Vec2 position);
    bool addStepper(engine::RefPtr<GameOptionsStepper>& stepper, const StepperRow& row);
    bool addSteppers();
    bool addPowerUpButtons();
    void addStartAndBackButtons();
    // Every piece added so far, at shortWindowScale.
    void shrinkForShortWindow();
    void addKeyboardSupport();

    engine::RefPtr<engine::ControlButton> startButton_;
    engine::RefPtr<engine::ControlButton> backButton_;
    CurveGamePlayerType types_[4] = {PLAYER_TYPE_NONE, PLAYER_TYPE_NONE, PLAYER_TYPE_NONE, PLAYER_TYPE_NONE};
    engine::RefPtr<GameOptionsStepper> points_;
    engine::RefPtr<GameOptionsStepper> speed_;
    engine::RefPtr<GameOptionsStepper> radius_;
    engine::RefPtr<GameOptionsPowerUpButton> powerUps_[6];
    engine::RefPtr<GameOptionsFocus> keyboardFocus_;
    // Set by the first back: a second one in the same frame must not pop the title too.
    bool leaving_ = false;
};

}  // namespace zeltrix
