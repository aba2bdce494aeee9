#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Backend.h"

typedef struct _Mix_Music Mix_Music;  // NOLINT(bugprone-reserved-identifier): SDL_mixer's name
struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer, for the browser build, whose SDL_mixer decodes Ogg by itself (on
// the desktop SdlAudioDevice mixes without SDL_mixer and the many decoder libraries it
// loads). Music streamed with Mix_LoadMUS (format detected from the file's content),
// effects decoded with Mix_LoadWAV onto mixer channels. Pan goes to
// Mix_SetPanning, gain to Mix_Volume; pitch is not supported by SDL_mixer, so effects always
// play at their own pitch whatever is asked.
//
// Without an audio device the device is silent: one line on stderr, available() is false
// and every call does nothing (loads give 0, plays give 0). Owns all loaded sounds and
// closes the mixer when destroyed. Main thread only.
class SdlMixerAudioDevice : public AudioDevice {
public:
    // With openDevice false the device stays silent without trying SDL's audio.
    explicit SdlMixerAudioDevice(bool openDevice = true);
    ~SdlMixerAudioDevice() override;
    SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
    SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

    bool available() const override { return open_; }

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

    bool effectsPlaying() const;

private:
    Mix_Music* music(const std::string& path);

    bool open_ = false;
    bool subsystemStarted_ = false;
    std::unordered_map<std::string, Mix_Music*> music_;
    std::unordered_map<std::string, int> effectByPath_;
    std::unordered_map<int, Mix_Chunk*> effects_;
    int nextEffect_ = 1;
    // Bumped on every play of a channel, so a handle of a sound that has ended cannot stop
    // the next sound on the same channel.
    std::vector<int> channelGeneration_;
};

}  // namespace engine
