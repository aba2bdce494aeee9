#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdl/SdlAudioDevice.h"

namespace engine::test {
namespace {

// 16-bit mono PCM.
std::string writeWav(const std::filesystem::path& path, std::uint32_t rate,
                     const std::vector<std::int16_t>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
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
    for (const std::int16_t sample : samples) {
        u16(static_cast<std::uint16_t>(sample));
    }
    return path.string();
}

// A second of a quiet square wave.
std::string writeWav(const std::filesystem::path& path) {
    std::vector<std::int16_t> samples(22050);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = (i / 50) % 2 != 0 ? 2000 : -2000;
    }
    return writeWav(path, 22050, samples);
}

// The mixer's output, as the device is handed it: interleaved 16-bit stereo.
class MixCapture {
public:
    MixCapture() { Mix_SetPostMix(&MixCapture::take, this); }
    ~MixCapture() { Mix_SetPostMix(nullptr, nullptr); }
    MixCapture(const MixCapture&) = delete;
    MixCapture& operator=(const MixCapture&) = delete;

    // The frames from the first that is not silent on, once `frames` of them came (or what
    // came within a generous bound, should the device stall).
    std::vector<std::int16_t> soundingFrames(std::size_t frames) {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, std::chrono::seconds(20), [&] { return sounding(frames); });
        const auto first =
            std::find_if(samples_.begin(), samples_.end(), [](std::int16_t s) { return s != 0; });
        const std::size_t from = static_cast<std::size_t>(first - samples_.begin()) & ~std::size_t{1};
        return {samples_.begin() + static_cast<std::ptrdiff_t>(from), samples_.end()};
    }

private:
    static void take(void* self, Uint8* stream, int length) {
        auto& capture = *static_cast<MixCapture*>(self);
        const std::scoped_lock lock(capture.mutex_);
        const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
        capture.samples_.insert(capture.samples_.end(), samples, samples + length / 2);
        capture.arrived_.notify_all();
    }
    bool sounding(std::size_t frames) const {
        const auto first =
            std::find_if(samples_.begin(), samples_.end(), [](std::int16_t s) { return s != 0; });
        return static_cast<std::size_t>(samples_.end() - first) >= frames * 2;
    }

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::int16_t> samples_;
};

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

// At the device's rate, full gain and centred, an effect reaches the mix sample for sample on
// both sides (within the rounding of SDL's conversion through float), all of it and nothing
// after it.
TEST_F(SdlAudioDeviceTest, AnEffectIsMixedWholeAsItWasDecoded) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioDevice audio;
    ASSERT_TRUE(audio.available());
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);
    std::vector<std::int16_t> ramp(3000);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<std::int16_t>(100 + 7 * i);
    }
    const int effect = audio.loadEffect(writeWav(dir_ / "ramp.wav", static_cast<std::uint32_t>(rate), ramp));
    ASSERT_NE(effect, 0);

    MixCapture capture;
    ASSERT_NE(audio.playEffect(effect, false, 1.0f, 0.0f, 1.0f), 0);
    const std::size_t after = 500;
    const std::vector<std::int16_t> heard = capture.soundingFrames(ramp.size() + after);
    ASSERT_GE(heard.size(), (ramp.size() + after) * 2);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        ASSERT_NEAR(heard[2 * i], ramp[i], 1) << "left, frame " << i;
        ASSERT_NEAR(heard[2 * i + 1], ramp[i], 1) << "right, frame " << i;
    }
    for (std::size_t i = ramp.size(); i < ramp.size() + after; ++i) {
        ASSERT_EQ(heard[2 * i], 0) << "frame " << i;
    }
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
