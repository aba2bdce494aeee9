/*
 * Forwards music and effect calls to an audio device that is looked up afresh on each call, so a
 * change of backend takes effect without any notification. File names are resolved to full paths
 * first, and effect handles are cached by that path for one device at a time. The music and master
 * volumes are kept here, so they outlast a device and can be set while there is none.
 */
#include "platform/engine/AudioEngine.h"

#include <algorithm>
#include <memory>

#include "platform/engine/Backend.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"

namespace engine {

namespace {
std::unique_ptr<AudioEngine> instance;
}

AudioEngine* AudioEngine::getInstance() {
    // Made on first use, and made anew after destroyInstance(), with both volumes back at 1 and no
    // explicit device.
    if (!instance) {
        instance = std::make_unique<AudioEngine>();
    }
    return instance.get();
}

void AudioEngine::destroyInstance() {
    instance.reset();
}

void AudioEngine::setAudioDevice(AudioDevice* device) {
    explicitDevice_ = device;
}

AudioDevice* AudioEngine::device() const {
    // An explicit device wins even when it is unavailable: the result is then nullptr, not the
    // backend's device.
    AudioDevice* d = explicitDevice_;
    if (d == nullptr) {
        // Asking for an existing director avoids creating one just to look for sound.
        Director* director = Director::instanceIfExists();
        Backend* backend = director != nullptr ? director->getBackend() : nullptr;
        d = backend != nullptr ? &backend->audio() : nullptr;
    }
    return d != nullptr && d->available() ? d : nullptr;
}

std::string AudioEngine::soundPath(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(file);
    // An empty name is not reported.
    if (path.empty() && !file.empty()) {
        files->reportOnce(FileUtils::notFoundLine("Sound", file, "it stays silent"));
    }
    return path;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    AudioDevice* d = device();
    if (d == nullptr) {
        return;
    }
    const std::string path = soundPath(file);
    if (!path.empty()) {
        d->loadMusic(path);
    }
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    AudioDevice* d = device();
    if (d == nullptr) {
        return;
    }
    const std::string path = soundPath(file);
    if (!path.empty()) {
        // Sent before each start because the volumes may have been set while there was no device,
        // or for another one. Music at 0.5 under a master of 0.5 plays at 0.25.
        d->setMusicVolume(musicVolume_ * masterVolume_);
        d->playMusic(path, loop);
    }
}

void AudioEngine::stopBackgroundMusic() {
    if (AudioDevice* d = device()) {
        d->stopMusic();
    }
}

void AudioEngine::pauseBackgroundMusic() {
    if (AudioDevice* d = device()) {
        d->pauseMusic();
    }
}

void AudioEngine::resumeBackgroundMusic() {
    if (AudioDevice* d = device()) {
        d->resumeMusic();
    }
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    const AudioDevice* d = device();
    return d != nullptr && d->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Stored even without a device; playBackgroundMusic() passes it on later.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice* d = device()) {
        d->setMusicVolume(musicVolume_ * masterVolume_);
    }
}

void AudioEngine::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice* d = device()) {
        d->setMusicVolume(musicVolume_ * masterVolume_);
    }
}

int AudioEngine::effectHandle(AudioDevice& d, const std::string& file) {
    if (effectsDevice_ != &d) {
        // Handles of another device mean nothing to this one.
        effects_.clear();
        effectsDevice_ = &d;
    }
    const std::string path = soundPath(file);
    if (path.empty()) {
        return 0;
    }
    auto it = effects_.find(path);
    if (it != effects_.end()) {
        return it->second;
    }
    // A file the device cannot load is kept as 0: the device said why once, and each click
    // must not read the file again.
    const int handle = d.loadEffect(path);
    effects_[path] = handle;
    return handle;
}

void AudioEngine::preloadEffect(const std::string& file) {
    if (AudioDevice* d = device()) {
        effectHandle(*d, file);
    }
}

void AudioEngine::unloadEffect(const std::string& file) {
    AudioDevice* d = device();
    // With another device current, the cached handles are not its own, so there is nothing it
    // could unload.
    if (d == nullptr || d != effectsDevice_) {
        return;
    }
    // Looked up without soundPath(), so unloading a file that cannot be found prints no report.
    auto it = effects_.find(FileUtils::getInstance()->fullPathForFilename(file));
    if (it != effects_.end()) {
        // A failed load has no handle to give back, but erasing its entry lets the next use try
        // the file again.
        if (it->second != 0) {
            d->unloadEffect(it->second);
        }
        effects_.erase(it);
    }
}

int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    AudioDevice* d = device();
    if (d == nullptr) {
        return 0;
    }
    // The handle is fetched before the volume check, so an effect requested while muted is still
    // loaded and cached for later.
    const int handle = effectHandle(*d, file);
    if (handle == 0 || masterVolume_ <= 0.0f) {
        return 0;
    }
    // The gain is fixed at the start: 0.8 under a master of 0.5 is sent as 0.4, and a later
    // setMasterVolume() does not reach this channel.
    return d->playEffect(handle, loop, pitch, pan, gain * masterVolume_);
}

void AudioEngine::stopEffect(int id) {
    AudioDevice* d = device();
    // 0 is what playEffect() answers when nothing plays, so callers may pass its result back
    // unchecked.
    if (d != nullptr && id != 0) {
        d->stopEffect(id);
    }
}

void AudioEngine::pauseAllEffects() {
    if (AudioDevice* d = device()) {
        d->pauseAllEffects();
    }
}

void AudioEngine::resumeAllEffects() {
    if (AudioDevice* d = device()) {
        d->resumeAllEffects();
    }
}

void AudioEngine::stopAllEffects() {
    if (AudioDevice* d = device()) {
        d->stopAllEffects();
    }
}

void AudioEngine::end() {
    AudioDevice* d = device();
    if (d != nullptr) {
        d->stopMusic();
        d->stopAllEffects();
        // Handles are given back only to the device that issued them.
        if (d == effectsDevice_) {
            for (const auto& [path, handle] : effects_) {
                if (handle != 0) {
                    d->unloadEffect(handle);
                }
            }
        }
    }
    // Cleared even with no device, so later calls load their effects again rather than use old
    // handles.
    effects_.clear();
    effectsDevice_ = nullptr;
}

}  // namespace engine
