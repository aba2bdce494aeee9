/*
 * Checks that the sound keys change the volume and mute state, show it on an indicator and keep it
 * in the stored settings. Each test launches the real application handler on the headless backend
 * and takes the controls from the director's overlay. Settings meant to be read at start-up are
 * therefore stored before launch(). For a second launch in one test, the first application and its
 * director have to be torn down by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenusTestSupport.h"
#include "menus/AppDelegate.h"
#include "menus/SoundControls.h"
#include "platform/engine/Application.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/UserDefault.h"

namespace zeltrix {
namespace {

class SoundControlsTest : public testing::MenusTest {
protected:
    // The real start-up handler, so the controls lie over whatever scene runs.
    SoundControls* launch(bool startMuted = false) {
        app_ = std::make_unique<AppDelegate>(ZELTRIX_TEST_RESOURCES);
        // Set before launch(), since it has to be known when the controls start.
        app_->setStartMuted(startMuted);
        host_ = std::make_unique<engine::Application>(*app_, *backend_);
        EXPECT_TRUE(host_->launch());
        step();
        return dynamic_cast<SoundControls*>(director_->getOverlay());
    }
    void TearDown() override {
        // The application goes before the handler it was given by reference, and the director is
        // reset between the two, while the handler still exists.
        host_.reset();
        engine::Director::resetInstance();
        app_.reset();
        MenusTest::TearDown();
    }
    float master() const { return engine::AudioEngine::getInstance()->getMasterVolume(); }
    // Counts since the recording began, so tests compare the number before and after an action.
    int effectsPlayed() {
        return static_cast<int>(backend_->recordedAudio().callsNamed("playEffect").size());
    }

    // Declared before host_, so that host_ is also destroyed first if nobody resets them.
    std::unique_ptr<AppDelegate> app_;
    std::unique_ptr<engine::Application> host_;
};

TEST_F(SoundControlsTest, KeysMuteAndStepTheVolumeShowItAndStoreIt) {
    SoundControls* sound = launch();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->isMuted());
    EXPECT_EQ(sound->getVolume(), SoundControls::kMaxVolume);
    EXPECT_FLOAT_EQ(master(), 1.0f);
    EXPECT_EQ(sound->getIndicator()->getOpacity(), 0) << "nothing shown before a key";

    struct Case {
        engine::KeyCode key;
        bool muted;
        int volume;
        const char* shown;
    };
    // Each row starts from the state the row before left, so the order matters. The volume goes
    // 10, 10, 9, 8, stays at 8 when muted, and Plus then both unmutes and raises it to 9. The last
    // row leaves the sound off for the checks after the loop.
    const Case cases[] = {
        {engine::KeyCode::Plus, false, 10, "Volume 10 / 10"},  // already at the top
        {engine::KeyCode::Minus, false, 9, "Volume 9 / 10"},
        {engine::KeyCode::Minus, false, 8, "Volume 8 / 10"},
        {engine::KeyCode::M, true, 8, "Sound off"},
        {engine::KeyCode::Plus, false, 9, "Volume 9 / 10"},  // a volume key turns it on again
        {engine::KeyCode::M, true, 9, "Sound off"},
    };
    for (const Case& c : cases) {
        releaseKey(c.key);
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(sound->isMuted(), c.muted);
        EXPECT_EQ(sound->getVolume(), c.volume);
        EXPECT_EQ(sound->getIndicatorText(), c.shown);
        EXPECT_EQ(sound->getIndicator()->getOpacity(), 255);
        // Volume 8 should give a master level of 0.8; muting gives 0 while the chosen volume is
        // kept.
        EXPECT_FLOAT_EQ(master(), c.muted ? 0.0f : static_cast<float>(c.volume) / 10.0f);
        EXPECT_FLOAT_EQ(backend_->recordedAudio().musicVolume(), c.muted ? 0.0f : c.volume / 10.0f);
    }
    // Muted, no effect plays; the indicator goes after a moment.
    const int before = effectsPlayed();
    engine::AudioEngine::getInstance()->playEffect("button-sound.wav");
    EXPECT_EQ(effectsPlayed(), before);
    // The extra 0.1 s is six frames of margin past the end of the fade.
    wait(SoundControls::kShownSeconds + SoundControls::kFadeSeconds + 0.1f);
    EXPECT_EQ(sound->getIndicator()->getOpacity(), 0);

    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The fallbacks differ from the expected values, so a key that was not stored fails the check.
    EXPECT_TRUE(store->getBoolForKey(SoundControls::kMutedKey, false));
    EXPECT_EQ(store->getIntegerForKey(SoundControls::kVolumeKey, 0), 9);
}

TEST_F(SoundControlsTest, StoredChoiceComesBackAndStartMutedLeavesItStored) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(SoundControls::kMutedKey, false);
    store->setIntegerForKey(SoundControls::kVolumeKey, 3);
    SoundControls* sound = launch(true);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isMuted());
    EXPECT_EQ(sound->getVolume(), 3);
    EXPECT_FLOAT_EQ(master(), 0.0f);
    // The fallback is true, so this passes only if false is really in the store.
    EXPECT_FALSE(store->getBoolForKey(SoundControls::kMutedKey, true)) << "--mute is for this run";

    // A stored volume out of range reads as the nearest one.
    host_.reset();
    engine::Director::resetInstance();
    director_ = engine::Director::getInstance();  // the fixture's pointer went with the old one
    // Above the top of 10, so it should come back as 10. The mute flag still stored is false, and
    // this launch does not ask for a muted start, so the sound is on.
    store->setIntegerForKey(SoundControls::kVolumeKey, 42);
    sound = launch();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getVolume(), SoundControls::kMaxVolume);
    EXPECT_FALSE(sound->isMuted());
}

}  // namespace
}  // namespace zeltrix
