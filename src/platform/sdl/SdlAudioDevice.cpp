// The browser build plays sound through SdlMixerAudioDevice: it has no libvorbisfile.
#if !defined(__EMSCRIPTEN__)

#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

constexpr int kChannels = 32;
constexpr int kRate = 44100;
// At 44100 frames a second this is about 23 ms of sound per callback.
constexpr int kFramesPerCallback = 1024;
constexpr int kBytesPerFrame = 4;

// A whole sound converted to 16-bit stereo at `rate`; null when the conversion fails.
std::shared_ptr<const StereoSamples> converted(const SDL_AudioSpec& from, const Uint8* data, Uint32 length,
                                               int rate) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, AUDIO_S16SYS, 2, rate) < 0) {
        return nullptr;
    }
    cvt.len = static_cast<int>(length);
    // SDL converts in place, so the buffer has room for the largest intermediate size, len_mult
    // times the input.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, length);
    cvt.buf = work.data();
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        return nullptr;
    }
    // len_cvt is the converted length; when nothing needed converting, the input length still
    // holds. 4000 bytes become 2000 samples, or 1000 stereo frames.
    const auto bytes = static_cast<std::size_t>(cvt.needed != 0 ? cvt.len_cvt : cvt.len);
    auto samples = std::make_shared<StereoSamples>(bytes / sizeof(std::int16_t));
    std::memcpy(samples->data(), work.data(), samples->size() * sizeof(std::int16_t));
    return samples;
}

// Null when the file cannot be loaded or converted. The converted sound is a copy, so SDL's buffer
// is freed either way.
std::shared_ptr<const StereoSamples> decodedWav(const std::string& path, int rate) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &data, &length) == nullptr) {
        return nullptr;
    }
    std::shared_ptr<const StereoSamples> samples = converted(spec, data, length, rate);
    SDL_FreeWAV(data);
    return samples;
}

// A whole decoded sound played as music.
class DecodedMusic : public MusicStream {
public:
    explicit DecodedMusic(std::shared_ptr<const StereoSamples> samples) : samples_(std::move(samples)) {}
    std::size_t read(std::int16_t* out, std::size_t frames) override {
        // Counted in samples, two to a frame, and rounded down to an even number so that left and
        // right stay paired. At the end n is 0 and the read returns no frames.
        const std::size_t n = std::min(frames * 2, samples_->size() - position_) & ~std::size_t{1};
        std::memcpy(out, samples_->data() + position_, n * sizeof(std::int16_t));
        position_ += n;
        return n / 2;
    }
    bool rewind() override {
        position_ = 0;
        return true;
    }

private:
    std::shared_ptr<const StereoSamples> samples_;
    std::size_t position_ = 0;
};

// Ogg Vorbis decoded a page at a time and converted to the device's format on the way.
class OggMusic : public MusicStream {
public:
    static std::unique_ptr<OggMusic> open(const std::string& path, int rate) {
        // The constructor is private, which make_unique cannot reach. From here the destructor
        // cleans up on each early return, going by opened_ and stream_.
        auto music = std::unique_ptr<OggMusic>(new OggMusic);
        if (ov_fopen(path.c_str(), &music->file_) != 0) {
            return nullptr;
        }
        music->opened_ = true;
        const vorbis_info* info = ov_info(&music->file_, -1);
        if (info == nullptr || info->channels < 1 || info->channels > 2) {
            return nullptr;
        }
        // The input format has to match what decodeSome asks of ov_read; SDL's stream does the
        // resampling and the widening of mono to stereo.
        music->stream_ = SDL_NewAudioStream(AUDIO_S16LSB, static_cast<Uint8>(info->channels),
                                            static_cast<int>(info->rate), AUDIO_S16SYS, 2, rate);
        return music->stream_ != nullptr ? std::move(music) : nullptr;
    }
    ~OggMusic() override {
        if (stream_ != nullptr) {
            SDL_FreeAudioStream(stream_);
        }
        if (opened_) {
            ov_clear(&file_);
        }
    }
    OggMusic(const OggMusic&) = delete;
    OggMusic& operator=(const OggMusic&) = delete;

    // Fills out from the converting stream and decodes more whenever that runs short. Fewer frames
    // than asked come back when the music has ended or the stream fails.
    std::size_t read(std::int16_t* out, std::size_t frames) override {
        const auto wanted = static_cast<int>(frames * kBytesPerFrame);
        int got = 0;
        while (got < wanted) {
            const int n = SDL_AudioStreamGet(stream_, reinterpret_cast<Uint8*>(out) + got, wanted - got);
            if (n < 0) {
                break;
            }
            got += n;
            if (got >= wanted) {
                break;
            }
            if (ended_) {
                if (flushed_) {
                    break;
                }
                // The converter holds back a few samples while it waits for more input. One flush
                // releases them, and flushed_ ends the loop if the next pass still falls short.
                SDL_AudioStreamFlush(stream_);
                flushed_ = true;
                continue;
            }
            decodeSome();
        }
        return static_cast<std::size_t>(got / kBytesPerFrame);
    }
    bool rewind() override {
        if (ov_pcm_seek(&file_, 0) != 0) {
            return false;
        }
        // Converted sound from before the seek would otherwise play first, and a set ended_ would
        // stop read from decoding again.
        SDL_AudioStreamClear(stream_);
        ended_ = false;
        flushed_ = false;
        return true;
    }

private:
    OggMusic() = default;

    void decodeSome() {
        char pcm[4096];
        int section = 0;
        const long n = ov_read(&file_, pcm, sizeof pcm, 0, 2, 1, &section);  // little-endian, 16-bit, signed
        if (n > 0) {
            // Failing to queue the sound ends the music as well. After OV_HOLE, a gap in the data,
            // neither branch runs and read simply tries again.
            ended_ = SDL_AudioStreamPut(stream_, pcm, static_cast<int>(n)) != 0;
        } else if (n != OV_HOLE) {
            ended_ = true;  // the end, or a fault in the file
        }
    }

    OggVorbis_File file_{};
    bool opened_ = false;
    SDL_AudioStream* stream_ = nullptr;
    bool ended_ = false;
    bool flushed_ = false;
};

// The array holds four letters and the terminating zero, and just the letters are compared. A
// missing file or one shorter than four bytes gives false.
bool startsWith(const std::string& path, const char (&magic)[5]) {
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    return in.read(head, 4) && std::memcmp(head, magic, 4) == 0;
}

}  // namespace

class SdlAudioDevice::Locked {
public:
    // SDL does not run the callback while the lock is held, so work under it should be short.
    explicit Locked(const SdlAudioDevice& audio) : device_(audio.device_) { SDL_LockAudioDevice(device_); }
    ~Locked() { SDL_UnlockAudioDevice(device_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SDL_AudioDeviceID device_;
};

SdlAudioDevice::SdlAudioDevice(bool openDevice) : mixer_(kChannels) {
    if (!openDevice) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "zeltrix: no audio device (%s); running silent\n", SDL_GetError());
        return;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kFramesPerCallback;
    // The callback keeps this address, so the mixer must stay where it is and outlive the open
    // device.
    want.userdata = &mixer_;
    want.callback = [](void* mixer, Uint8* stream, int length) {
        static_cast<SoundMixer*>(mixer)->mix(reinterpret_cast<std::int16_t*>(stream),
                                             static_cast<std::size_t>(length / kBytesPerFrame));
    };
    // No changes to the wanted format are allowed, so SDL converts for the hardware and the
    // callback can count on 16-bit stereo at kRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        std::fprintf(stderr, "zeltrix: no audio device (%s); running silent\n", SDL_GetError());
        return;
    }
    rate_ = kRate;
    // A new device starts paused. Mixing begins here, once rate_ is set.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing stops the callback before mixer_ is destroyed with the other members.
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// Picks the decoder by content, not by file extension; null for another format or a failed decode.
// Needs rate_, so callers make sure a device is open.
std::unique_ptr<MusicStream> SdlAudioDevice::openMusic(const std::string& path) const {
    if (startsWith(path, "OggS")) {
        return OggMusic::open(path, rate_);
    }
    if (startsWith(path, "RIFF")) {
        if (std::shared_ptr<const StereoSamples> samples = decodedWav(path, rate_)) {
            return std::make_unique<DecodedMusic>(std::move(samples));
        }
    }
    return nullptr;
}

bool SdlAudioDevice::loadMusic(const std::string& path) {
    if (!available()) {
        return false;
    }
    const auto known = musicOpens_.find(path);
    if (known != musicOpens_.end()) {
        return known->second;
    }
    // A trial open whose stream is dropped at once. The result is kept either way, so a bad file
    // is reported once and not tried again.
    const bool opens = openMusic(path) != nullptr;
    if (!opens) {
        std::fprintf(stderr, "zeltrix: cannot load music %s\n", path.c_str());
    }
    musicOpens_.emplace(path, opens);
    return opens;
}

void SdlAudioDevice::playMusic(const std::string& path, bool loop) {
    if (!loadMusic(path)) {
        return;
    }
    // Each play gets a fresh stream from the beginning. It is opened before the lock is taken so
    // that opening the file does not hold up the mixing thread.
    std::unique_ptr<MusicStream> music = openMusic(path);
    const Locked lock(*this);
    mixer_.playMusic(std::move(music), loop);
}

void SdlAudioDevice::stopMusic() {
    if (available()) {
        const Locked lock(*this);
        mixer_.stopMusic();
    }
}

void SdlAudioDevice::pauseMusic() {
    if (available()) {
        const Locked lock(*this);
        mixer_.pauseMusic();
    }
}

void SdlAudioDevice::resumeMusic() {
    if (available()) {
        const Locked lock(*this);
        mixer_.resumeMusic();
    }
}

bool SdlAudioDevice::isMusicPlaying() const {
    if (!available()) {
        return false;
    }
    const Locked lock(*this);
    return mixer_.musicPlaying();
}

void SdlAudioDevice::setMusicVolume(float volume) {
    if (available()) {
        const Locked lock(*this);
        mixer_.setMusicVolume(volume);
    }
}

int SdlAudioDevice::loadEffect(const std::string& path) {
    if (!available()) {
        return 0;
    }
    const auto known = effectByPath_.find(path);
    if (known != effectByPath_.end()) {
        return known->second;
    }
    std::shared_ptr<const StereoSamples> samples = decodedWav(path, rate_);
    // Failures are not remembered here, unlike in loadMusic, so a later call tries the file again.
    // 0 can mean failure because ids start at 1.
    if (!samples) {
        std::fprintf(stderr, "zeltrix: cannot load sound %s: %s\n", path.c_str(), SDL_GetError());
        return 0;
    }
    const int id = nextEffect_++;
    effects_.emplace(id, std::move(samples));
    effectByPath_.emplace(path, id);
    return id;
}

void SdlAudioDevice::unloadEffect(int effect) {
    const auto it = effects_.find(effect);
    if (it == effects_.end()) {
        return;
    }
    {
        // The mixer is told by sample address what to stop, while the effect still holds the
        // samples. The lock covers this step alone, since the mixing thread does not use the maps.
        const Locked lock(*this);
        mixer_.stopEffect(it->second.get());
    }
    effects_.erase(it);
    // Forgetting the path makes a later load decode the file again under a new id.
    std::erase_if(effectByPath_, [effect](const auto& entry) { return entry.second == effect; });
}

int SdlAudioDevice::playEffect(int effect, bool loop, float /*pitch*/, float pan, float gain) {
    const auto it = effects_.find(effect);
    if (!available() || it == effects_.end()) {
        return 0;
    }
    const Locked lock(*this);
    return mixer_.play(it->second, loop, gain, pan);
}

void SdlAudioDevice::stopEffect(int handle) {
    if (available()) {
        const Locked lock(*this);
        mixer_.stop(handle);
    }
}

void SdlAudioDevice::pauseAllEffects() {
    if (available()) {
        const Locked lock(*this);
        mixer_.pauseEffects();
    }
}

void SdlAudioDevice::resumeAllEffects() {
    if (available()) {
        const Locked lock(*this);
        mixer_.resumeEffects();
    }
}

void SdlAudioDevice::stopAllEffects() {
    if (available()) {
        const Locked lock(*this);
        mixer_.stopEffects();
    }
}

std::shared_ptr<const StereoSamples> SdlAudioDevice::decodedEffect(int effect) const {
    const auto it = effects_.find(effect);
    return it == effects_.end() ? nullptr : it->second;
}

bool SdlAudioDevice::effectsPlaying() const {
    if (!available()) {
        return false;
    }
    const Locked lock(*this);
    return mixer_.playingEffects();
}

}  // namespace engine

#endif
