#pragma once

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"

namespace zeltrix {

// The root of the scene stack from the end of the splash on: the title artwork, the
// maker's name and the title music; the device back key (Escape) ends the game.
//
// 0.7 s after its first entry the player selection appears; when the artwork started at
// the centre it first moves up to 0.8 of the screen height. The only kind ever built is
// TitleSceneMobile, which hosts the selection.
class TitleScene : public engine::Scene {
public:
    // A new TitleSceneMobile.
    static TitleScene* create(bool logoAtCentre);

    virtual void keyReleased(engine::KeyCode key, engine::Event* event);
    virtual void startTransitionToPlayerSelection(float dt);
    virtual void transitionToPlayerSelection();
    virtual void transitionToPlayerSelectionFinished() {}

    void onEnter() override;
    // What the back key does here: the click, then the end of the game.
    void quitGame();

    bool isLogoAtCentre() const { return logoAtCentre_; }
    engine::Node* getLogoContainer() const { return logoContainer_.get(); }
    // The maker's name at the bottom; nullptr without its picture.
    engine::Sprite* getMakerTitle() const { return makerTitle_.get(); }

protected:
    TitleScene() = default;
    bool init(bool logoAtCentre);

private:
    bool logoAtCentre_ = false;
    engine::RefPtr<engine::Node> logoContainer_;
    engine::RefPtr<engine::Sprite> makerTitle_;
};

// The title artwork on its colour-cycling glow, in a container placed at `position` and
// scaled to the screen; shared by the title and the data-privacy scene.
engine::Node* createTitleLogo(engine::Vec2 position);

// The title music, looped at full volume: the title and the data-privacy scene start it
// on entering.
void playTitleMusic();

}  // namespace zeltrix
