/*
 * Checks what is particular to SdlAudioDevice: the exact samples it keeps for an effect, and the
 * states music passes through. The fixture selects SDL's dummy driver before each test builds its
 * own device, so no sound hardware is needed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/WavFixture.h"

namespace engine::test {
namespace {

class SdlAudioDeviceTest : public SoundFilesTest {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SoundFilesTest::SetUp();
    }
};

// At the device's rate an effect is kept sample for sample, on both sides.
TEST_F(SdlAudioDeviceTest, AnEffectAtTheDevicesRateIsKeptAsItWasDecoded) {
    SdlAudioDevice audio;
    ASSERT_TRUE(audio.available());
    std::vector<std::int16_t> ramp(3000);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        // Runs from 100 to 100 + 7 * 2999 = 21093, which fits 16 bits. Neighbours differ by 7, so
        // a shift of even one frame exceeds the tolerance of 1 below.
        ramp[i] = static_cast<std::int16_t>(100 + 7 * i);
    }
    const int effect =
        audio.loadEffect(writeWav(dir_ / "ramp.wav", static_cast<std::uint32_t>(audio.rate()), ramp));
    ASSERT_NE(effect, 0);
    const auto decoded = audio.decodedEffect(effect);
    ASSERT_NE(decoded, nullptr);
    // Left and right samples alternate: 3000 frames become 6000 values, with frame i at 2i and 2i
    // + 1.
    ASSERT_EQ(decoded->size(), ramp.size() * 2);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        ASSERT_NEAR((*decoded)[2 * i], ramp[i], 1) << "left, frame " << i;
        ASSERT_NEAR((*decoded)[2 * i + 1], ramp[i], 1) << "right, frame " << i;
    }
}

// The game's music is Ogg Vorbis; a WAV file plays as music too.
TEST_F(SdlAudioDeviceTest, MusicPlaysPausesAndStops) {
    SdlAudioDevice audio;
    ASSERT_TRUE(audio.available());
    EXPECT_FALSE(audio.loadMusic((dir_ / "missing.ogg").string()));
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir_ / "not-music.ogg") << "OggS but nothing after";
    EXPECT_FALSE(audio.loadMusic((dir_ / "not-music.ogg").string()));

    const std::string ogg = std::string(ZELTRIX_TEST_RESOURCES) + "/small/music-title-scene.m4a";
    for (const std::string& music : {ogg, wav_}) {
        ASSERT_TRUE(audio.loadMusic(music)) << music;
        audio.playMusic(music, true);
        EXPECT_TRUE(audio.isMusicPlaying()) << music;
        audio.pauseMusic();
        // Paused music counts as not playing, so a false here does not mean it was stopped.
        EXPECT_FALSE(audio.isMusicPlaying()) << music;
        audio.resumeMusic();
        EXPECT_TRUE(audio.isMusicPlaying()) << music;
        audio.setMusicVolume(0.5f);
        audio.stopMusic();
        EXPECT_FALSE(audio.isMusicPlaying()) << music;
    }
}

}  // namespace
}  // namespace engine::test
