#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Interleaved 16-bit stereo frames at the mixer's rate.
using StereoSamples = std::vector<std::int16_t>;

// Music decoded while it plays.
class MusicStream {
public:
    virtual ~MusicStream() = default;
    // Up to `frames` stereo frames into out; fewer only at the end of the music.
    virtual std::size_t read(std::int16_t* out, std::size_t frames) = 0;
    // Back to the start; false when that failed.
    virtual bool rewind() = 0;
};

// Adds the effects playing on a fixed number of channels and one music into stereo 16-bit
// frames, each at its own gain, an effect also at its pan. Not thread-safe: the audio device
// calls mix() from its own thread with its lock held, and takes the same lock around every
// other call.
class SoundMixer {
public:
    explicit SoundMixer(int channels);

    // Plays on the first free channel; a handle above 0, or 0 when every channel is busy.
    // pan -1 is the left side only, 1 the right; gain and volumes are 0..1.
    int play(std::shared_ptr<const StereoSamples> effect, bool loop, float gain, float pan);
    // A handle of a sound that has ended does nothing, even when its channel plays another.
    void stop(int handle);
    // Stops every channel playing the effect.
    void stopEffect(const StereoSamples* effect);
    void pauseEffects();
    void resumeEffects();
    void stopEffects();
    bool playingEffects() const;

    void playMusic(std::unique_ptr<MusicStream> music, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    // Started, not paused, and not at its end.
    bool musicPlaying() const;
    void setMusicVolume(float volume);

    // Fills `frames` stereo frames with what plays, advancing it.
    void mix(std::int16_t* out, std::size_t frames);

private:
    struct Channel {
        std::shared_ptr<const StereoSamples> effect;
        std::size_t position = 0;  // in samples
        bool loop = false;
        float left = 1.0f;
        float right = 1.0f;
        int generation = 0;
    };

    void mixEffects(std::vector<float>& sum, std::size_t frames);
    void mixMusic(std::vector<float>& sum, std::size_t frames);

    std::vector<Channel> channels_;
    bool effectsPaused_ = false;
    std::unique_ptr<MusicStream> music_;
    bool musicLoops_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    std::vector<float> sum_;
    StereoSamples decoded_;
};

}  // namespace engine
