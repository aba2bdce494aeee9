/*
 * Runs one typed test on both audio devices with SDL pointed at a driver it does not have. Loads
 * must report false or 0 and a play must return handle 0, while the calls without a result only
 * have to return.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlMixerAudioDevice.h"
#include "platform/sdl/WavFixture.h"

namespace engine::test {
namespace {

// The desktop's device and the browser build's, without a device to play on.
template <typename Device>
class AudioDeviceSilenceTest : public SoundFilesTest {};
using Devices = ::testing::Types<SdlAudioDevice, SdlMixerAudioDevice>;
TYPED_TEST_SUITE(AudioDeviceSilenceTest, Devices);

TYPED_TEST(AudioDeviceSilenceTest, WithoutADeviceEveryCallIsSilent) {
    const std::string& wav = this->wav_;
    // Must come before the device is built, because SDL reads the variable when its audio starts.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    TypeParam audio;
    EXPECT_FALSE(audio.available());
    EXPECT_FALSE(audio.loadMusic(wav));
    audio.playMusic(wav, true);
    EXPECT_FALSE(audio.isMusicPlaying());
    const int effect = audio.loadEffect(wav);
    EXPECT_EQ(effect, 0);
    EXPECT_EQ(audio.playEffect(effect, false, 1.0f, 0.0f, 1.0f), 0);
    audio.stopEffect(1);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.setMusicVolume(1.0f);
}

}  // namespace
}  // namespace engine::test
