/*
 * Holds both audio devices to one contract by running each typed test once per device type. The
 * first test follows an effect from load through play and stop to unload, on SDL's dummy driver,
 * and checks that ids and handles go stale rather than being reused. The second names a driver
 * that does not exist and expects failure values in place of sound. Each test sets the driver
 * variable before it builds its device.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlMixerAudioDevice.h"
#include "platform/sdl/WavFixture.h"

namespace engine::test {
namespace {

// What the desktop's device and the browser build's both do.
template <typename Device>
class AudioDevicesTest : public SoundFilesTest {};
using Devices = ::testing::Types<SdlAudioDevice, SdlMixerAudioDevice>;
TYPED_TEST_SUITE(AudioDevicesTest, Devices);

TYPED_TEST(AudioDevicesTest, EffectsPlayAndOnlyTheirOwnHandleStopsThem) {
    const std::string& wav = this->wav_;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TypeParam audio;
    ASSERT_TRUE(audio.available());

    const int effect = audio.loadEffect(wav);
    ASSERT_NE(effect, 0);
    EXPECT_EQ(audio.loadEffect(wav), effect) << "a file is decoded once";
    // A failed load gives 0, so 0 can never be a valid effect id.
    EXPECT_EQ(audio.loadEffect((this->dir_ / "missing.wav").string()), 0);

    const int first = audio.playEffect(effect, true, 1.0f, -1.0f, 0.5f);
    ASSERT_NE(first, 0);
    EXPECT_TRUE(audio.effectsPlaying());
    audio.stopEffect(first);
    EXPECT_FALSE(audio.effectsPlaying());

    // The next sound may get the same channel; the old handle must not stop it.
    const int second = audio.playEffect(effect, true, 2.0f, 0.0f, 1.0f);
    ASSERT_NE(second, 0);
    // Were the two handles equal, the stale stop below would silence the new sound.
    EXPECT_NE(second, first);
    audio.stopEffect(first);
    EXPECT_TRUE(audio.effectsPlaying());

    audio.unloadEffect(effect);
    EXPECT_FALSE(audio.effectsPlaying()) << "unloading stops what plays it";
    EXPECT_EQ(audio.playEffect(effect, false, 1.0f, 0.0f, 1.0f), 0);
    // With a fresh id, code still holding the old one cannot play the reloaded sound.
    EXPECT_NE(audio.loadEffect(wav), effect) << "a reload is a new effect";
}

TYPED_TEST(AudioDevicesTest, WithoutADeviceEveryCallIsSilent) {
    const std::string& wav = this->wav_;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    TypeParam audio;
    EXPECT_FALSE(audio.available());
    EXPECT_FALSE(audio.loadMusic(wav));
    audio.playMusic(wav, true);
    EXPECT_FALSE(audio.isMusicPlaying());
    const int effect = audio.loadEffect(wav);
    EXPECT_EQ(effect, 0);
    EXPECT_EQ(audio.playEffect(effect, false, 1.0f, 0.0f, 1.0f), 0);
    // No play has succeeded here, so 1 is a handle this device never gave out.
    audio.stopEffect(1);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.setMusicVolume(1.0f);
}

}  // namespace
}  // namespace engine::test
