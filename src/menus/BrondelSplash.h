#pragma once

#include "platform/engine/Layer.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"

namespace zeltrix {

// The maker's logo, the first thing the game shows: at 1 s logo and ring fade in (the
// ring turning and growing into place), at 2.5 s they fade out, and at 4 s the splash
// gives way, without a transition, to the data-privacy scene until the player has
// answered it once ("DATA_PRIVACY_SCREEN_SHOWN"), afterwards to the title scene with its
// artwork at the centre. It takes no input.
class BrondelSplash : public engine::Layer {
public:
    // A new scene holding one new splash layer.
    static engine::Scene* scene();
    static BrondelSplash* create();

    void fadeInAnimation(float dt);
    void fadeOutAnimation(float dt);
    void transit(float dt);

    engine::Sprite* getLogo() const { return logo_.get(); }
    engine::Sprite* getRing() const { return ring_.get(); }

protected:
    BrondelSplash() = default;
    bool init() override;

private:
    engine::RefPtr<engine::Sprite> logo_;
    engine::RefPtr<engine::Sprite> ring_;
};

}  // namespace zeltrix
