/*
 * Plays music and sound effects through SDL_mixer, or stays silent when the audio cannot be
 * opened. The constructor settles this once by setting open_, on which the calls into the mixer
 * depend. Files are loaded on first use and cached by path; an effect is then known by an id, and
 * each play of it by a handle made of its channel and that channel's generation. playEffect packs
 * the handle and stopEffect takes it apart, so the two must agree on the layout.
 */
#include "platform/sdl/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

constexpr int kChannels = 32;
// A handle packs the channel into its low byte and the play's generation above it; +1 keeps
// every handle above 0.
constexpr int kChannelBits = 8;
// 22 bits of generation above 8 bits of channel take 30 bits, so a handle stays positive in a
// 32-bit int.
constexpr int kGenerationMask = (1 << 22) - 1;

// Clamping comes first, so values out of range become silence or full volume: with MIX_MAX_VOLUME
// at 128, 0.5 gives 64 and 1.7 gives 128.
int toMixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Mix_LoadWAV converts into a buffer sized for the widest step of the conversion (a 16-bit
// mono effect passes through float stereo) and keeps all of it, twice what the 16-bit stereo
// samples need; the rest is given back. The chunk still owns its buffer.
void keepOnlyTheSamples(Mix_Chunk& chunk) {
    // With allocated at 0 the chunk does not own its buffer, which must not be reallocated then; a
    // realloc to 0 bytes could free it.
    if (chunk.allocated == 0 || chunk.alen == 0) {
        return;
    }
    // When the realloc fails the old block is still valid, so the chunk is left as it was.
    if (auto* fitted = static_cast<Uint8*>(SDL_realloc(chunk.abuf, chunk.alen))) {
        chunk.abuf = fitted;
    }
}

}  // namespace

SdlMixerAudioDevice::SdlMixerAudioDevice(bool openDevice) {
    if (!openDevice) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "zeltrix: no audio device (%s); running silent\n", SDL_GetError());
        return;
    }
    // Set before the mixer is opened, so that the destructor gives the subsystem back even when
    // Mix_OpenAudio fails.
    subsystemStarted_ = true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "zeltrix: no audio device (%s); running silent\n", Mix_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_AllocateChannels(kChannels);
    channelGeneration_.assign(kChannels, 0);
    open_ = true;
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    if (open_) {
        // Playback stops and the sounds are freed while the mixer is still open; closing it comes
        // last.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [id, chunk] : effects_) {
            Mix_FreeChunk(chunk);
        }
        for (auto& [path, m] : music_) {
            if (m != nullptr) {
                Mix_FreeMusic(m);
            }
        }
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mix_Music* SdlMixerAudioDevice::music(const std::string& path) {
    auto it = music_.find(path);
    if (it != music_.end()) {
        return it->second;
    }
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (m == nullptr) {
        std::fprintf(stderr, "zeltrix: cannot load music %s: %s\n", path.c_str(), Mix_GetError());
    }
    // A failed load is stored as null too, so the file is neither tried nor reported again.
    music_.emplace(path, m);
    return m;
}

bool SdlMixerAudioDevice::loadMusic(const std::string& path) {
    return open_ && music(path) != nullptr;
}

void SdlMixerAudioDevice::playMusic(const std::string& path, bool loop) {
    if (!open_) {
        return;
    }
    if (Mix_Music* m = music(path)) {
        // Mix_PlayMusic counts plays, so 1 is once; Mix_PlayChannel in playEffect counts repeats,
        // so there 0 is once. -1 loops forever in both.
        Mix_PlayMusic(m, loop ? -1 : 1);
    }
}

void SdlMixerAudioDevice::stopMusic() {
    if (open_) {
        Mix_HaltMusic();
    }
}

void SdlMixerAudioDevice::pauseMusic() {
    if (open_) {
        Mix_PauseMusic();
    }
}

void SdlMixerAudioDevice::resumeMusic() {
    if (open_) {
        Mix_ResumeMusic();
    }
}

bool SdlMixerAudioDevice::isMusicPlaying() const {
    // Mix_PlayingMusic still reports paused music as playing, hence the second check.
    return open_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerAudioDevice::setMusicVolume(float volume) {
    if (open_) {
        Mix_VolumeMusic(toMixVolume(volume));
    }
}

int SdlMixerAudioDevice::loadEffect(const std::string& path) {
    if (!open_) {
        return 0;
    }
    auto known = effectByPath_.find(path);
    if (known != effectByPath_.end()) {
        return known->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        std::fprintf(stderr, "zeltrix: cannot load sound %s: %s\n", path.c_str(), Mix_GetError());
        return 0;
    }
    keepOnlyTheSamples(*chunk);
    const int id = nextEffect_++;
    effects_.emplace(id, chunk);
    effectByPath_.emplace(path, id);
    return id;
}

void SdlMixerAudioDevice::unloadEffect(int effect) {
    auto it = effects_.find(effect);
    if (it == effects_.end()) {
        return;
    }
    // Mix_FreeChunk halts every channel still playing the chunk first.
    Mix_FreeChunk(it->second);
    effects_.erase(it);
    // The path must go with the id, or loadEffect would return the id of a freed chunk.
    std::erase_if(effectByPath_, [effect](const auto& entry) { return entry.second == effect; });
}

int SdlMixerAudioDevice::playEffect(int effect, bool loop, float pitch, float pan, float gain) {
    auto it = effects_.find(effect);
    if (!open_ || it == effects_.end()) {
        return 0;
    }
    // -1 takes a free channel; when all are busy the result is -1 and the effect is dropped with
    // handle 0.
    const int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelGeneration_.size())) {
        return 0;
    }
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Only the side away from the pan is turned down: pan 0.5 gives left 128 and right 255, pan 0
    // gives 255 on both.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    Mix_Volume(channel, toMixVolume(gain));
    // Channel 3 on its first play gets generation 1 and the handle ((1 << 8) | 3) + 1 = 260;
    // stopEffect turns 260 back into 259, channel 3, generation 1.
    const int generation = (channelGeneration_[channel] + 1) & kGenerationMask;
    channelGeneration_[channel] = generation;
    return ((generation << kChannelBits) | channel) + 1;
}

void SdlMixerAudioDevice::stopEffect(int handle) {
    if (!open_ || handle <= 0) {
        return;
    }
    const int packed = handle - 1;
    const int channel = packed & ((1 << kChannelBits) - 1);
    const int generation = packed >> kChannelBits;
    if (channel < static_cast<int>(channelGeneration_.size()) && channelGeneration_[channel] == generation) {
        Mix_HaltChannel(channel);
    }
}

void SdlMixerAudioDevice::pauseAllEffects() {
    if (open_) {
        Mix_Pause(-1);
    }
}

void SdlMixerAudioDevice::resumeAllEffects() {
    if (open_) {
        Mix_Resume(-1);
    }
}

void SdlMixerAudioDevice::stopAllEffects() {
    if (open_) {
        Mix_HaltChannel(-1);
    }
}

bool SdlMixerAudioDevice::effectsPlaying() const {
    return open_ && Mix_Playing(-1) > 0;
}

}  // namespace engine
