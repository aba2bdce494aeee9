#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/Backend.h"
#include "platform/engine/SoundMixer.h"

namespace engine {

// Sound on SDL's audio device, mixed by SoundMixer: effects are WAV files decoded whole into
// 16-bit stereo at the device's rate; music is Ogg Vorbis decoded while it plays (or a WAV
// file decoded whole), the format told by the file's first bytes. Pan and gain as
// SDL_mixer's balance and volume gave them; pitch is not supported, so effects always play
// at their own pitch whatever is asked.
//
// Without an audio device the device is silent: one line on stderr, available() is false
// and every call does nothing (loads give 0, plays give 0). Owns all loaded sounds and
// closes the device when destroyed. Main thread only; the device's thread only mixes.
class SdlAudioDevice : public AudioDevice {
public:
    // With openDevice false the device stays silent without trying SDL's audio.
    explicit SdlAudioDevice(bool openDevice = true);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool available() const override { return device_ != 0; }

    bool loadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    int loadEffect(const std::string& path) override;
    void unloadEffect(int effect) override;
    int playEffect(int effect, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int handle) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    // The device's rate, and an effect as it was decoded for it (null when unknown).
    int rate() const { return rate_; }
    std::shared_ptr<const StereoSamples> decodedEffect(int effect) const;
    bool effectsPlaying() const;

private:
    std::unique_ptr<MusicStream> openMusic(const std::string& path) const;

    // Holds the device's lock while it lives, so that the mixing thread sees whole changes.
    class Locked;

    bool subsystemStarted_ = false;
    std::uint32_t device_ = 0;
    int rate_ = 0;
    SoundMixer mixer_;
    std::unordered_map<std::string, bool> musicOpens_;
    std::unordered_map<std::string, int> effectByPath_;
    std::unordered_map<int, std::shared_ptr<const StereoSamples>> effects_;
    int nextEffect_ = 1;
};

}  // namespace engine
