#pragma once

#include <string>

#include "platform/engine/Input.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

namespace zeltrix {

// The sound keys of every screen: M mutes and unmutes, minus and plus (also on the keypad)
// step the volume through 0..10 and unmute. Each change is stored at once and shown for a
// moment at the top of the screen ("Sound off", "Volume 7 / 10"). The volume scales music
// and effects through the sound engine's master volume. Made once at launch and laid over
// every scene as the director's overlay.
class SoundControls : public engine::Node {
public:
    static constexpr const char* kMutedKey = "SOUND_MUTED";
    static constexpr const char* kVolumeKey = "SOUND_VOLUME";
    static constexpr int kMaxVolume = 10;
    static constexpr float kShownSeconds = 1.2f;
    static constexpr float kFadeSeconds = 0.3f;

    // startMuted: muted for this run whatever is stored (--mute); the stored choice stays.
    static SoundControls* create(bool startMuted);

    // True when the key was one of the sound keys.
    bool handleKey(engine::KeyCode key);

    bool isMuted() const { return muted_; }
    int getVolume() const { return volume_; }
    // What the indicator says; it is hidden (opacity 0) while nothing changed lately.
    const std::string& getIndicatorText() const { return label_->getString(); }
    engine::LabelTTF* getIndicator() const { return label_.get(); }

protected:
    SoundControls() = default;

private:
    bool init(bool startMuted);
    void apply();
    void store();
    void show();

    bool muted_ = false;
    int volume_ = kMaxVolume;
    engine::RefPtr<engine::LayerColor> backing_;
    engine::RefPtr<engine::LabelTTF> label_;
};

}  // namespace zeltrix
