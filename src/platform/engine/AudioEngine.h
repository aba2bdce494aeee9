#pragma once

#include <map>
#include <string>

namespace engine {

class AudioDevice;

// Background music and sound effects over the backend's audio device.
//
// File names are resolved through FileUtils. The device is the one set with
// setAudioDevice, otherwise that of the director's backend at each call. With no device,
// an unavailable device (one that could not open: the game runs silent) or a file that
// cannot be found every call does nothing (queries answer false, playEffect answers 0); a
// file not found is named once on stderr, a file the device cannot load is the device's to
// report. Effects are loaded once per file and device, failed loads included; call end()
// (or destroyInstance) before the device goes away. Main thread only.
class AudioEngine {
public:
    static AudioEngine* getInstance();
    static void destroyInstance();

    // nullptr returns to the director's backend. The device must outlive its use here.
    void setAudioDevice(AudioDevice* device);

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = true);
    // Stops the music; its data stays loaded.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    // Scales the music and every effect started from now on, clamped to 0..1; at 0 no
    // effect plays (playEffect answers 0).
    void setMasterVolume(float volume);
    float getMasterVolume() const { return masterVolume_; }

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // The playing channel's id, 0 when nothing plays.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopEffect(int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    // Stops everything and unloads the effects.
    void end();

private:
    AudioDevice* device() const;
    // The full path of a sound; empty, and said once, when it is not found.
    static std::string soundPath(const std::string& file);
    // The device's handle of an effect file, loading it; 0 when not possible.
    int effectHandle(AudioDevice& device, const std::string& file);

    AudioDevice* explicitDevice_ = nullptr;
    AudioDevice* effectsDevice_ = nullptr;  // the device the handles below belong to
    std::map<std::string, int> effects_;    // full path -> handle, 0 when loading failed
    float musicVolume_ = 1.0f;
    float masterVolume_ = 1.0f;
};

}  // namespace engine
