#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/SdlAudioDevice.h"

namespace engine::test {
namespace {

// A second of a quiet square wave, 16-bit mono PCM.
std::string writeWav(const std::filesystem::path& path) {
    const std::uint32_t rate = 22050;
    const std::uint32_t samples = rate;
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) {
        u16(static_cast<std::uint16_t>((i / 50) % 2 != 0 ? 2000 : -2000));
    }
    return path.string();
}

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("zeltrix-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        wav_ = writeWav(dir_ / "beep.wav");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::filesystem::path dir_;
    std::string wav_;
};

TEST_F(SdlAudioDeviceTest, EffectsPlayAndOnlyTheirOwnHandleStopsThem) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioDevice audio;
    ASSERT_TRUE(audio.available());

    const int effect = audio.loadEffect(wav_);
    ASSERT_NE(effect, 0);
    EXPECT_EQ(audio.loadEffect(wav_), effect) << "a file is decoded once";
    EXPECT_EQ(audio.loadEffect((dir_ / "missing.wav").string()), 0);

    const int first = audio.playEffect(effect, true, 1.0f, -1.0f, 0.5f);
    ASSERT_NE(first, 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.stopEffect(first);
    EXPECT_EQ(Mix_Playing(-1), 0);

    // The next sound may get the same channel; the old handle must not stop it.
    const int second = audio.playEffect(effect, true, 2.0f, 0.0f, 1.0f);
    ASSERT_NE(second, 0);
    EXPECT_NE(second, first);
    audio.stopEffect(first);
    EXPECT_EQ(Mix_Playing(-1), 1);

    audio.pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);

    audio.unloadEffect(effect);
    EXPECT_EQ(Mix_Playing(-1), 0) << "unloading stops what plays it";
    EXPECT_EQ(audio.playEffect(effect, false, 1.0f, 0.0f, 1.0f), 0);
    EXPECT_NE(audio.loadEffect(wav_), effect) << "a reload is a new effect";
}

TEST_F(SdlAudioDeviceTest, MusicPlaysPausesAndStops) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioDevice audio;
    ASSERT_TRUE(audio.available());
    EXPECT_FALSE(audio.loadMusic((dir_ / "missing.ogg").string()));
    ASSERT_TRUE(audio.loadMusic(wav_));

    audio.playMusic(wav_, true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.setMusicVolume(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(SdlAudioDeviceTest, WithoutADeviceEveryCallIsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioDevice audio;
    EXPECT_FALSE(audio.available());
    EXPECT_FALSE(audio.loadMusic(wav_));
    audio.playMusic(wav_, true);
    EXPECT_FALSE(audio.isMusicPlaying());
    const int effect = audio.loadEffect(wav_);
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
