#pragma once

#include <string>

#include "platform/engine/ControlButton.h"
#include "platform/engine/FocusGroup.h"
#include "platform/engine/Input.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollView.h"

namespace zeltrix {

// The one-time question about personalised ads, shown after the splash until the player
// has pressed one of its three buttons.
//
// 0.7 s after entry the title artwork moves up and the text (scrolled to its top) and
// the buttons fade in; they take presses at once. A consent button sends the answer to
// the ad bridge and leaves for the title 0.4 s later; "more info" opens the privacy page
// and stays. Any of the three marks the question answered in the stored settings. From
// the keyboard or a pad the buttons take the focus once they appear, starting on random ads.
// Up and Down scroll the text by a line, PageUp and PageDown by a view less a line; the
// mouse wheel scrolls it too (Left, Right and Tab move the focus, as before). On a pad the
// d-pad's (or the left stick's) up and down scroll a line and the shoulder buttons a page,
// one step a press as with the keys; left and right move the focus.
class DataPrivacyScene : public engine::Scene {
public:
    static const char* const kPrivacyText;
    // https://<maker's host>/privacy/zeltrix/
    static std::string privacyPageUrl();

    static DataPrivacyScene* create();

    void onEnter() override;
    void moveZeltrixLogo(float dt);
    void personalizedAdsButtonTouched(engine::Ref* sender);
    void randomAdsButtonTouched(engine::Ref* sender);
    void moreInfoButtonTouched(engine::Ref* sender);
    void animateOutContentAndTransitionToMainManu();
    void transitionToMainMenu();

    engine::Node* getLogoContainer() const { return logoContainer_.get(); }
    engine::ScrollView* getScrollView() const { return scrollView_.get(); }
    engine::LabelTTF* getTextLabel() const { return textLabel_.get(); }
    engine::ControlButton* getPersonalizedAdsButton() const { return personalizedAds_.get(); }
    engine::ControlButton* getMoreInfoButton() const { return moreInfo_.get(); }
    engine::ControlButton* getRandomAdsButton() const { return randomAds_.get(); }
    engine::FocusGroup* getFocus() const { return focus_.get(); }

protected:
    DataPrivacyScene() = default;
    bool init() override;

private:
    enum class TextScroll { None, LineUp, LineDown, PageUp, PageDown };
    static TextScroll scrollForKey(engine::KeyCode key);
    static TextScroll scrollForPadButton(engine::GamepadButton button);

    void consent(bool personalised);
    void listenForScrollKeysAndButtons();
    void scrollText(TextScroll scroll);
    static void markAnswered();

    engine::RefPtr<engine::Node> logoContainer_;
    engine::RefPtr<engine::ScrollView> scrollView_;
    engine::RefPtr<engine::LabelTTF> textLabel_;
    engine::RefPtr<engine::ControlButton> personalizedAds_;
    engine::RefPtr<engine::ControlButton> moreInfo_;
    engine::RefPtr<engine::ControlButton> randomAds_;
    engine::RefPtr<engine::FocusGroup> focus_;
    bool answered_ = false;
};

}  // namespace zeltrix
