/*
 * Checks how the mixer adds effects and music into interleaved 16-bit stereo. Each test feeds it
 * made-up samples, pulls a few frames through mixed() and compares them with sums worked out by
 * hand. A pull continues where the one before it stopped, so the order of the mixed() calls
 * matters as much as their arguments. Pausing, stopping and looping are read from the samples and
 * from the playing flags.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/SoundMixer.h"

namespace engine {
namespace {

// `frames` stereo frames of one value on both sides.
std::shared_ptr<const StereoSamples> constant(std::int16_t value, std::size_t frames) {
    return std::make_shared<StereoSamples>(frames * 2, value);
}

// The buffer starts at -1 so that a sample the mixer leaves unwritten cannot pass for the silence
// the tests expect as 0.
StereoSamples mixed(SoundMixer& mixer, std::size_t frames) {
    StereoSamples out(frames * 2, -1);
    mixer.mix(out.data(), frames);
    return out;
}

// Music counting up by one a frame, `frames` long; counts its rewinds.
class RampMusic : public MusicStream {
public:
    RampMusic(std::size_t frames, int* rewinds) : frames_(frames), rewinds_(rewinds) {}
    std::size_t read(std::int16_t* out, std::size_t frames) override {
        std::size_t n = 0;
        // Stops early at the ramp's end, so a short count, or 0, tells the mixer that the music is
        // over. The first frame is 1 and not 0, which keeps it apart from silence.
        for (; n < frames && at_ < frames_; ++n, ++at_) {
            out[2 * n] = out[2 * n + 1] = static_cast<std::int16_t>(at_ + 1);
        }
        return n;
    }
    bool rewind() override {
        ++*rewinds_;
        at_ = 0;
        return true;
    }

private:
    std::size_t frames_;
    std::size_t at_ = 0;
    int* rewinds_;
};

TEST(SoundMixerTest, EffectsAddAtTheirGainAndPanAndClipAtTheEnds) {
    // Pan takes away only from the side it turns from: at 0.5 the left becomes 1000 * (1 - 0.5) =
    // 500 while the right stays 1000.
    struct Case {
        const char* name;
        float gain;
        float pan;
        std::int16_t left;
        std::int16_t right;
    };
    for (const Case& c :
         {Case{"centred, full gain", 1.0f, 0.0f, 1000, 1000}, Case{"half gain", 0.5f, 0.0f, 500, 500},
          Case{"left only", 1.0f, -1.0f, 1000, 0}, Case{"half right", 1.0f, 0.5f, 500, 1000},
          Case{"gain beyond 1 is 1", 3.0f, 0.0f, 1000, 1000}}) {
        SoundMixer mixer(4);
        ASSERT_NE(mixer.play(constant(1000, 8), false, c.gain, c.pan), 0) << c.name;
        const StereoSamples out = mixed(mixer, 4);
        EXPECT_EQ(out[0], c.left) << c.name;
        EXPECT_EQ(out[1], c.right) << c.name;
    }

    SoundMixer mixer(4);
    mixer.play(constant(30000, 4), false, 1.0f, 0.0f);
    mixer.play(constant(30000, 4), false, 1.0f, 0.0f);
    mixer.play(constant(-30000, 2), false, 1.0f, 0.0f);
    const StereoSamples out = mixed(mixer, 4);
    // Frame 0 sums to 30000 + 30000 - 30000; clipping after each sound instead of after the whole
    // sum would give 32767 - 30000 = 2767. Index 4 is the left side of frame 2, where the negative
    // sound is over and 60000 is left.
    EXPECT_EQ(out[0], 30000) << "two loud and one negative";
    EXPECT_EQ(out[4], 32767) << "clipped, not wrapped";
}

TEST(SoundMixerTest, AnEffectPlaysWholeOnceOrOverAndOver) {
    SoundMixer mixer(2);
    StereoSamples rising;
    for (std::int16_t i = 1; i <= 3; ++i) {
        rising.insert(rising.end(), {i, i});
    }
    const auto effect = std::make_shared<const StereoSamples>(rising);
    mixer.play(effect, false, 1.0f, 0.0f);
    EXPECT_EQ(mixed(mixer, 5), (StereoSamples{1, 1, 2, 2, 3, 3, 0, 0, 0, 0}));
    EXPECT_FALSE(mixer.playingEffects());

    mixer.play(effect, true, 1.0f, 0.0f);
    EXPECT_EQ(mixed(mixer, 4), (StereoSamples{1, 1, 2, 2, 3, 3, 1, 1}));
    EXPECT_EQ(mixed(mixer, 2), (StereoSamples{2, 2, 3, 3})) << "a loop goes on across calls";
    mixer.pauseEffects();
    EXPECT_EQ(mixed(mixer, 1), (StereoSamples{0, 0}));
    mixer.resumeEffects();
    EXPECT_EQ(mixed(mixer, 1), (StereoSamples{1, 1})) << "paused where it was";
    mixer.stopEffect(effect.get());
    EXPECT_FALSE(mixer.playingEffects());
}

TEST(SoundMixerTest, AHandleStopsOnlyItsOwnPlay) {
    SoundMixer mixer(2);
    const auto effect = constant(100, 1000);
    const int first = mixer.play(effect, true, 1.0f, 0.0f);
    const int second = mixer.play(effect, true, 1.0f, 0.0f);
    EXPECT_EQ(mixer.play(effect, true, 1.0f, 0.0f), 0) << "every channel busy";
    mixer.stop(first);
    const int third = mixer.play(effect, true, 1.0f, 0.0f);  // on the first one's channel
    ASSERT_NE(third, 0);
    EXPECT_NE(third, first);
    mixer.stop(first);
    // Second and third add up to 100 + 100; had the stale handle reached the reused channel, only
    // 100 would be left.
    EXPECT_EQ(mixed(mixer, 1)[0], 200) << "the old handle left the new sound alone";
    mixer.stop(second);
    mixer.stop(third);
    EXPECT_FALSE(mixer.playingEffects());
    mixer.stop(0);
    mixer.stop(-5);
    mixer.stop(1 << 30);
}

TEST(SoundMixerTest, MusicPlaysAtItsVolumeLoopsPausesAndEnds) {
    int rewinds = 0;
    SoundMixer mixer(1);
    mixer.playMusic(std::make_unique<RampMusic>(3, &rewinds), false);
    mixer.setMusicVolume(0.5f);
    EXPECT_TRUE(mixer.musicPlaying());
    EXPECT_EQ(mixed(mixer, 2), (StereoSamples{1, 1, 1, 1})) << "1 and 2 at half volume, rounded";
    EXPECT_EQ(mixed(mixer, 2), (StereoSamples{2, 2, 0, 0}));
    EXPECT_FALSE(mixer.musicPlaying()) << "at its end";
    EXPECT_EQ(rewinds, 0);

    mixer.setMusicVolume(1.0f);
    mixer.playMusic(std::make_unique<RampMusic>(2, &rewinds), true);
    EXPECT_EQ(mixed(mixer, 5), (StereoSamples{1, 1, 2, 2, 1, 1, 2, 2, 1, 1}));
    // Frames 1 2, 1 2, 1 take two rewinds, and the stream is left after its first frame, which is
    // why the next one heard is 2.
    EXPECT_EQ(rewinds, 2);
    mixer.pauseMusic();
    EXPECT_FALSE(mixer.musicPlaying());
    EXPECT_EQ(mixed(mixer, 1), (StereoSamples{0, 0}));
    mixer.resumeMusic();
    EXPECT_EQ(mixed(mixer, 1), (StereoSamples{2, 2})) << "paused where it was";
    mixer.stopMusic();
    EXPECT_FALSE(mixer.musicPlaying());

    // Rewinding gives no frames here, so a mixer that kept rewinding until its buffer was full
    // would hang.
    mixer.playMusic(std::make_unique<RampMusic>(0, &rewinds), true);
    EXPECT_EQ(mixed(mixer, 2), (StereoSamples{0, 0, 0, 0})) << "a looping music without frames ends";
    EXPECT_FALSE(mixer.musicPlaying());
}

}  // namespace
}  // namespace engine
