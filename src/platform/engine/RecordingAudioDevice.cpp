/*
 * An audio device that plays nothing: each device call is appended to calls_ with its arguments or
 * result, and just enough state is kept to answer as a device would. Paths in unloadable_ act as
 * files that fail to load. Effects get a handle from loadEffect, and playEffect turns a known
 * handle into a new channel number.
 */
#include "platform/engine/RecordingAudioDevice.h"

namespace engine {

bool RecordingAudioDevice::loadMusic(const std::string& path) {
    calls_.push_back({"loadMusic", path});
    return unloadable_.count(path) == 0;
}

void RecordingAudioDevice::playMusic(const std::string& path, bool loop) {
    calls_.push_back({"playMusic", path, loop});
    // The failed attempt is recorded, but the previous music and its state stay as they were.
    if (unloadable_.count(path) != 0) {
        return;
    }
    music_ = path;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void RecordingAudioDevice::stopMusic() {
    // music_ is not cleared by stopping, so later music calls are still recorded with the last
    // path.
    calls_.push_back({"stopMusic", music_});
    musicPlaying_ = false;
    musicPaused_ = false;
}

void RecordingAudioDevice::pauseMusic() {
    calls_.push_back({"pauseMusic", music_});
    musicPaused_ = true;
}

void RecordingAudioDevice::resumeMusic() {
    calls_.push_back({"resumeMusic", music_});
    musicPaused_ = false;
}

void RecordingAudioDevice::setMusicVolume(float volume) {
    calls_.push_back({"setMusicVolume", music_, false, 0, volume});
    volume_ = volume;
}

int RecordingAudioDevice::loadEffect(const std::string& path) {
    if (unloadable_.count(path) != 0) {
        calls_.push_back({"loadEffect", path, false, 0});
        return 0;
    }
    // Loading a path twice gives the same handle and uses up no new number.
    for (auto& [handle, p] : effects_) {
        if (p == path) {
            calls_.push_back({"loadEffect", path, false, handle});
            return handle;
        }
    }
    const int handle = nextEffect_++;
    effects_[handle] = path;
    calls_.push_back({"loadEffect", path, false, handle});
    return handle;
}

void RecordingAudioDevice::unloadEffect(int effect) {
    auto it = effects_.find(effect);
    // Recorded before the erase, while the path can still be read; an unknown handle is recorded
    // with an empty path.
    calls_.push_back({"unloadEffect", it == effects_.end() ? "" : it->second, false, effect});
    if (it != effects_.end()) {
        effects_.erase(it);
    }
}

// The channel number returned is also what gets recorded, 0 for an unknown handle. Pitch and pan
// are not recorded.
int RecordingAudioDevice::playEffect(int effect, bool loop, float pitch, float pan, float gain) {
    auto it = effects_.find(effect);
    if (it == effects_.end()) {
        calls_.push_back({"playEffect", "", loop, 0, gain});
        return 0;
    }
    const int channel = nextChannel_++;
    calls_.push_back({"playEffect", it->second, loop, channel, gain});
    return channel;
}

void RecordingAudioDevice::stopEffect(int channel) {
    // The channel is not checked against those handed out.
    calls_.push_back({"stopEffect", "", false, channel});
}
void RecordingAudioDevice::pauseAllEffects() {
    calls_.push_back({"pauseAllEffects", "", false, 0, 0.0f});
}
void RecordingAudioDevice::resumeAllEffects() {
    calls_.push_back({"resumeAllEffects", "", false, 0, 0.0f});
}
void RecordingAudioDevice::stopAllEffects() {
    calls_.push_back({"stopAllEffects", "", false, 0, 0.0f});
}

// Returns copies in the order the calls were made, so later calls do not change the result.
std::vector<RecordingAudioDevice::Call> RecordingAudioDevice::callsNamed(const std::string& name) const {
    std::vector<Call> out;
    for (const Call& c : calls_) {
        if (c.call == name) {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace engine
