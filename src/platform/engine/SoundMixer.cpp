/*
 * Mixes sound effects and one piece of music into 16-bit stereo. A channel is free exactly when
 * its effect pointer is null, and play returns a handle that stop checks before freeing the
 * channel. mix has mixEffects and mixMusic add to one float buffer and cuts loud sums once, at the
 * end. Sounds that run out are let go during mix, so what is playing changes there too.
 */
#include "platform/engine/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A handle packs the channel into its low byte and the play's generation above it; +1 keeps
// every handle above 0.
constexpr int kChannelBits = 8;
// With 22 bits above the 8 channel bits, the largest handle is 2^30, still a positive int.
constexpr int kGenerationMask = (1 << 22) - 1;

float unit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// More than 256 channels would not fit the handle's low byte. With none, play returns 0.
SoundMixer::SoundMixer(int channels)
    : channels_(static_cast<std::size_t>(std::clamp(channels, 0, 1 << kChannelBits))) {}

int SoundMixer::play(std::shared_ptr<const StereoSamples> effect, bool loop, float gain, float pan) {
    // Fewer than two samples hold no whole frame, and looping them would keep mixEffects from ever
    // advancing.
    if (!effect || effect->size() < 2) {
        return 0;
    }
    const auto free =
        std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.effect; });
    if (free == channels_.end()) {
        return 0;
    }
    const float p = std::clamp(pan, -1.0f, 1.0f);
    free->effect = std::move(effect);
    free->position = 0;
    free->loop = loop;
    // Pan only lowers the opposite side: gain 0.8 with pan 0.5 gives left 0.4 and right 0.8.
    free->left = unit(gain) * std::min(1.0f, 1.0f - p);
    free->right = unit(gain) * std::min(1.0f, 1.0f + p);
    // Makes handles from earlier plays on this channel stale. The first play on channel 2 returns
    // ((1 << 8) | 2) + 1 = 259.
    free->generation = (free->generation + 1) & kGenerationMask;
    const auto channel = static_cast<int>(free - channels_.begin());
    return ((free->generation << kChannelBits) | channel) + 1;
}

void SoundMixer::stop(int handle) {
    if (handle <= 0) {
        return;
    }
    const int packed = handle - 1;
    const auto channel = static_cast<std::size_t>(packed & ((1 << kChannelBits) - 1));
    // Undoes the packing: 259 becomes 258, which is channel 2 and generation 1.
    if (channel < channels_.size() && channels_[channel].generation == packed >> kChannelBits) {
        channels_[channel].effect.reset();
    }
}

void SoundMixer::stopEffect(const StereoSamples* effect) {
    for (Channel& c : channels_) {
        if (c.effect.get() == effect) {
            c.effect.reset();
        }
    }
}

// Paused effects keep their channels and positions, so they still count in playingEffects and play
// can find no channel free.
void SoundMixer::pauseEffects() {
    effectsPaused_ = true;
}

void SoundMixer::resumeEffects() {
    effectsPaused_ = false;
}

void SoundMixer::stopEffects() {
    for (Channel& c : channels_) {
        c.effect.reset();
    }
}

bool SoundMixer::playingEffects() const {
    return std::any_of(channels_.begin(), channels_.end(),
                       [](const Channel& c) { return c.effect != nullptr; });
}

void SoundMixer::playMusic(std::unique_ptr<MusicStream> music, bool loop) {
    music_ = std::move(music);
    musicLoops_ = loop;
    musicPaused_ = false;
}

void SoundMixer::stopMusic() {
    music_.reset();
    musicPaused_ = false;
}

void SoundMixer::pauseMusic() {
    musicPaused_ = music_ != nullptr;
}

void SoundMixer::resumeMusic() {
    musicPaused_ = false;
}

bool SoundMixer::musicPlaying() const {
    return music_ != nullptr && !musicPaused_;
}

void SoundMixer::setMusicVolume(float volume) {
    musicVolume_ = unit(volume);
}

void SoundMixer::mix(std::int16_t* out, std::size_t frames) {
    sum_.assign(frames * 2, 0.0f);
    if (!effectsPaused_) {
        mixEffects(sum_, frames);
    }
    if (music_ && !musicPaused_) {
        mixMusic(sum_, frames);
    }
    for (std::size_t i = 0; i < sum_.size(); ++i) {
        // Clamped after summing: 30000 plus 10000 becomes 32767 instead of wrapping round.
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(sum_[i]), -32768L, 32767L));
    }
}

void SoundMixer::mixEffects(std::vector<float>& sum, std::size_t frames) {
    for (Channel& c : channels_) {
        std::size_t at = 0;
        while (c.effect && at < frames * 2) {
            const StereoSamples& samples = *c.effect;
            // Rounded down to an even count, so left and right never swap places.
            const std::size_t count =
                std::min(samples.size() - c.position, frames * 2 - at) & ~std::size_t{1};
            for (std::size_t i = 0; i < count; i += 2) {
                sum[at + i] += static_cast<float>(samples[c.position + i]) * c.left;
                sum[at + i + 1] += static_cast<float>(samples[c.position + i + 1]) * c.right;
            }
            at += count;
            c.position += count;
            // An odd last sample is dropped: of 5 samples 4 play, then 4 + 1 >= 5 ends the pass. A
            // looping effect goes on from its start within the same buffer.
            if (c.position + 1 >= samples.size()) {
                c.position = 0;
                if (!c.loop) {
                    c.effect.reset();
                }
            }
        }
    }
}

void SoundMixer::mixMusic(std::vector<float>& sum, std::size_t frames) {
    decoded_.assign(frames * 2, 0);
    std::size_t got = 0;
    bool rewound = false;  // and nothing read since: a music without frames must not spin
    while (got < frames) {
        const std::size_t n = music_->read(decoded_.data() + got * 2, frames - got);
        got += n;
        if (n > 0) {
            rewound = false;
            continue;
        }
        // A read of 0 frames means the end. Looping music rewinds and fills the rest, unless the
        // previous rewind also gave nothing.
        if (!musicLoops_ || rewound || !music_->rewind()) {
            break;
        }
        rewound = true;
    }
    for (std::size_t i = 0; i < got * 2; ++i) {
        sum[i] += static_cast<float>(decoded_[i]) * musicVolume_;
    }
    // Short only when the music ended for good, so musicPlaying turns false from here.
    if (got < frames) {
        music_.reset();  // at its end
    }
}

}  // namespace engine
