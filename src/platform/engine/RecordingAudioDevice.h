#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Backend.h"

namespace engine {

// An audio device that plays nothing and records every call, for tests. It can stand in
// for a device that failed to open (unavailable) and for files it cannot decode.
class RecordingAudioDevice : public AudioDevice {
public:
    struct Call {
        std::string call;  // the operation's name, e.g. "playEffect"
        std::string path;  // the file, where the call names one (effects: by handle)
        bool loop = false;
        int handle = 0;      // effect or channel handle, where the call has one
        float value = 0.0f;  // volume or gain
    };

    bool available() const override { return available_; }
    bool loadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    void setMusicVolume(float volume) override;
    int loadEffect(const std::string& path) override;
    void unloadEffect(int effect) override;
    int playEffect(int effect, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int channel) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    void setAvailable(bool available) { available_ = available; }
    // Later loads of this path fail (loadMusic false, loadEffect 0); they are still recorded.
    void failLoadsOf(const std::string& path) { unloadable_.insert(path); }

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The recorded calls of one operation.
    std::vector<Call> callsNamed(const std::string& name) const;
    const std::string& currentMusic() const { return music_; }
    float musicVolume() const { return volume_; }

private:
    bool available_ = true;
    std::set<std::string> unloadable_;
    std::vector<Call> calls_;
    std::map<int, std::string> effects_;
    int nextEffect_ = 1;
    int nextChannel_ = 1;
    std::string music_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float volume_ = 1.0f;
};

}  // namespace engine
