/*
 * Plays sounds through the audio device on SDL's dummy driver, which needs no sound hardware, and
 * checks them in SDL_mixer's own state or in the mixed samples. For the samples, MixCapture hooks
 * into the mixer: its callback collects output on the audio thread, and the test's thread waits in
 * soundingFrames() until enough has come, with one mutex guarding the samples. The driver variable
 * has to be set before the device is made.
 */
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

#include "platform/sdl/SdlMixerAudioDevice.h"
#include "platform/sdl/WavFixture.h"

namespace engine::test {
namespace {

// The mixer's output, as the device is handed it: interleaved 16-bit stereo.
class MixCapture {
public:
    // The mixer keeps this object's address, which is why copying is ruled out. The mixer must
    // already be open.
    MixCapture() { Mix_SetPostMix(&MixCapture::take, this); }
    // Unhooks before the members go, or the audio thread would write into a destroyed vector. A
    // capture therefore has to be declared after the device it listens to.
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
        // Rounds down to an even index so that the result begins with a left sample: if the first
        // sound is at 101, a right sample, the copy starts at 100.
        const std::size_t from = static_cast<std::size_t>(first - samples_.begin()) & ~std::size_t{1};
        return {samples_.begin() + static_cast<std::ptrdiff_t>(from), samples_.end()};
    }

private:
    // Runs on the audio thread. `length` counts bytes, and a sample has two, hence the half.
    static void take(void* self, Uint8* stream, int length) {
        auto& capture = *static_cast<MixCapture*>(self);
        const std::scoped_lock lock(capture.mutex_);
        const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
        capture.samples_.insert(capture.samples_.end(), samples, samples + length / 2);
        capture.arrived_.notify_all();
    }
    // Call with the mutex held, as the wait does. A frame is two samples, so 3500 frames need 7000
    // samples from the first sound on.
    bool sounding(std::size_t frames) const {
        const auto first =
            std::find_if(samples_.begin(), samples_.end(), [](std::int16_t s) { return s != 0; });
        return static_cast<std::size_t>(samples_.end() - first) >= frames * 2;
    }

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::int16_t> samples_;
};

using SdlMixerAudioDeviceTest = SoundFilesTest;

TEST_F(SdlMixerAudioDeviceTest, PausingEffectsPausesEveryChannel) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlMixerAudioDevice audio;
    ASSERT_TRUE(audio.available());
    const int effect = audio.loadEffect(wav_);
    // Looped, so that the effect cannot run out before it is paused.
    ASSERT_NE(audio.playEffect(effect, true, 1.0f, 0.0f, 1.0f), 0);
    audio.pauseAllEffects();
    // With -1, Mix_Paused() counts the paused channels, so 1 is the single effect playing.
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
}

// At the device's rate, full gain and centred, an effect reaches the mix sample for sample on
// both sides (within the rounding of SDL's conversion through float), all of it and nothing
// after it.
TEST_F(SdlMixerAudioDeviceTest, AnEffectIsMixedWholeAsItWasDecoded) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlMixerAudioDevice audio;
    ASSERT_TRUE(audio.available());
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    // MixCapture reads the stream as 16-bit stereo, so any other output would make the comparison
    // meaningless.
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);
    std::vector<std::int16_t> ramp(3000);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        // Runs from 100 to 21093, which fits 16 bits. It never touches 0, so the first frame is
        // easy to find, and neighbours differ by 7, so a shift of one frame exceeds the tolerance
        // of 1.
        ramp[i] = static_cast<std::int16_t>(100 + 7 * i);
    }
    const int effect = audio.loadEffect(writeWav(dir_ / "ramp.wav", static_cast<std::uint32_t>(rate), ramp));
    ASSERT_NE(effect, 0);

    // Hooked in before the effect starts, so its first frames are not missed.
    MixCapture capture;
    ASSERT_NE(audio.playEffect(effect, false, 1.0f, 0.0f, 1.0f), 0);
    const std::size_t after = 500;
    const std::vector<std::int16_t> heard = capture.soundingFrames(ramp.size() + after);
    // The wait may have ended by timeout; without this check the loops could read past the end.
    ASSERT_GE(heard.size(), (ramp.size() + after) * 2);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        ASSERT_NEAR(heard[2 * i], ramp[i], 1) << "left, frame " << i;
        ASSERT_NEAR(heard[2 * i + 1], ramp[i], 1) << "right, frame " << i;
    }
    for (std::size_t i = ramp.size(); i < ramp.size() + after; ++i) {
        ASSERT_EQ(heard[2 * i], 0) << "frame " << i;
    }
}

TEST_F(SdlMixerAudioDeviceTest, MusicPlaysPausesAndStops) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlMixerAudioDevice audio;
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
    // Passing -1 asks for the volume without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

}  // namespace
}  // namespace engine::test
