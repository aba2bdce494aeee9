/*
 * Decodes the generated effects and music into one common form, Pcm, and measures length, loudness
 * and the behaviour at both ends. readWav walks the RIFF chunks by hand so that header mistakes
 * are reported, while readOggVorbis leaves the decoding to libvorbisfile. Both readers set valid
 * last, after the samples are in, and on failure put the reason in problem. The tests therefore
 * assert valid before they look at the samples.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "assets/ResourceFiles.h"

namespace assets_test {
namespace {

struct Pcm {
    bool valid = false;
    std::string problem;
    int sampleRate = 0;
    std::vector<int> samples;
    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

// Builds a little-endian number from its highest byte down: 44 AC read as two bytes gives 0xAC44,
// which is 44100. The caller must make sure that at + bytes stays within b.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | b[at + i];
    }
    return v;
}

// Reads 16-bit mono PCM, checking every header field the mixer relies on.
Pcm readWav(const std::filesystem::path& file) {
    Pcm wav;
    const std::vector<std::uint8_t> b = readBytes(file);
    auto tag = [&](std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); };
    // 44 bytes is the smallest plain file: 12 for RIFF/WAVE, 24 for a 16-byte fmt chunk with its
    // header and 8 for the data header. The size test comes first because tag() does not check its
    // range.
    if (b.size() < 44 || tag(0) != "RIFF" || tag(8) != "WAVE") {
        wav.problem = "no RIFF/WAVE header";
        return wav;
    }
    // The RIFF size leaves out the 8 bytes of its own tag and size field, so a 1044-byte file must
    // say 1036.
    if (le(b, 4, 4) != b.size() - 8) {
        wav.problem = "RIFF size does not match the file";
        return wav;
    }
    std::size_t at = 12;
    bool haveFormat = false;
    while (at + 8 <= b.size()) {
        const std::string id = tag(at);
        const std::uint32_t size = le(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) {
            wav.problem = "chunk " + id + " runs past the end";
            return wav;
        }
        if (id == "fmt ") {
            const auto format = le(b, body, 2);
            const auto channels = le(b, body + 2, 2);
            wav.sampleRate = static_cast<int>(le(b, body + 4, 4));
            const auto byteRate = le(b, body + 8, 4);
            const auto align = le(b, body + 12, 2);
            const auto bits = le(b, body + 14, 2);
            // A mono 16-bit frame takes 2 bytes, so align is 2 and the byte rate is twice the
            // sample rate: 44100 at 22050 Hz.
            if (format != 1 || channels != 1 || bits != 16 || align != 2 ||
                byteRate != static_cast<std::uint32_t>(wav.sampleRate) * 2 ||
                (wav.sampleRate != 22050 && wav.sampleRate != 44100)) {
                wav.problem = "not 16-bit mono PCM at 22050 or 44100 Hz";
                return wav;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || size % 2 != 0) {
                wav.problem = "data before fmt or odd data size";
                return wav;
            }
            for (std::size_t i = 0; i < size; i += 2) {
                // The cast restores the sign: FF FF is read as 65535 and becomes -1.
                wav.samples.push_back(static_cast<std::int16_t>(le(b, body + i, 2)));
            }
            wav.valid = true;
            return wav;
        }
        // RIFF chunks start at even offsets: a 5-byte body at 20 ends at 25, and the pad byte
        // moves the next chunk to 26.
        at = body + size + (size % 2);
    }
    wav.problem = "no data chunk";
    return wav;
}

// Decodes mono Ogg Vorbis to 16-bit samples, as the mixer would play it.
Pcm readOggVorbis(const std::filesystem::path& file) {
    Pcm wav;
    const std::vector<std::uint8_t> b = readBytes(file);
    // The music files are named .m4a but must hold Ogg data, so the content is tested and not the
    // extension.
    if (b.size() < 4 || std::string(b.begin(), b.begin() + 4) != "OggS") {
        wav.problem = "no Ogg page at the start";
        return wav;
    }
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        wav.problem = "not an Ogg Vorbis stream";
        return wav;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    if (info->channels != 1) {
        ov_clear(&vf);
        wav.problem = "not mono";
        return wav;
    }
    // The rate is copied now because info points into vf, which ov_clear releases below.
    wav.sampleRate = static_cast<int>(info->rate);
    char buffer[8192];
    int section = 0;
    long got = 0;
    // The arguments ask for little-endian, 2-byte, signed samples. ov_read returns 0 at the end of
    // the stream and a negative number on an error; both end the loop, and got tells them apart
    // afterwards.
    while ((got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
        for (long i = 0; i + 1 < got; i += 2) {
            wav.samples.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(buffer[i]) |
                                                            (static_cast<std::uint8_t>(buffer[i + 1]) << 8)));
        }
    }
    ov_clear(&vf);
    wav.valid = got == 0 && !wav.samples.empty();
    if (!wav.valid) {
        wav.problem = "the stream breaks off";
    }
    return wav;
}

// Samples are held as int, so -32768 counts as 32768 without overflow. An empty list gives 0.
int peak(const Pcm& wav) {
    int p = 0;
    for (int s : wav.samples) {
        p = std::max(p, std::abs(s));
    }
    return p;
}

struct EffectCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

TEST(Sounds, EffectsAreShortAudibleAndStartAndEndInSilence) {
    // The countdown sound plays once a second, so it must be over well within one.
    const EffectCase effects[] = {
        {"player_died_2.wav", 0.4, 1.2},      {"initialized_new_round.wav", 0.4, 1.2},
        {"button-sound.wav", 0.05, 0.2},      {"countdown.wav", 0.1, 0.6},
        {"countdown-finished.wav", 0.3, 1.0}, {"curve_powerdown.wav", 0.2, 0.8},
        {"curve_powerup.wav", 0.2, 0.8},      {"round_pop_click1.wav", 0.05, 0.15},
        {"short_whoosh1.wav", 0.2, 0.6},      {"start-button-appears.wav", 0.15, 0.6},
    };
    for (const Tier& tier : kTiers) {
        for (const EffectCase& effect : effects) {
            const Pcm wav = readWav(tierFile(tier, effect.name));
            ASSERT_TRUE(wav.valid) << effect.name << ": " << wav.problem;
            EXPECT_GE(wav.seconds(), effect.minSeconds) << effect.name;
            EXPECT_LE(wav.seconds(), effect.maxSeconds) << effect.name;
            EXPECT_GT(peak(wav), 32767 / 4) << effect.name << " is too quiet";
            EXPECT_LT(peak(wav), 32767) << effect.name << " clips";
            // Faded ends: no click when the effect starts or stops.
            EXPECT_LT(std::abs(wav.samples.front()), 200) << effect.name;
            EXPECT_LT(std::abs(wav.samples.back()), 200) << effect.name;
        }
    }
}

TEST(Sounds, MusicLoopsAreLongCompactAndJoinWithoutAClick) {
    for (const char* name : {"music-title-scene.m4a", "music-game-scene.m4a"}) {
        // One tier is enough, since EveryTierHoldsTheSameSounds compares both music files across
        // the tiers.
        const Pcm wav = readOggVorbis(tierFile(kTiers[0], name));
        ASSERT_TRUE(wav.valid) << name << ": " << wav.problem;
        EXPECT_EQ(wav.sampleRate, 22050) << name;
        EXPECT_GE(wav.seconds(), 20.0) << name;
        EXPECT_LE(wav.seconds(), 60.0) << name;
        EXPECT_GT(peak(wav), 32767 / 4) << name;

        // The jump from the last sample back to the first must be no larger than the
        // steps the music takes anyway.
        std::vector<int> steps;
        for (std::size_t i = 1; i < wav.samples.size(); ++i) {
            steps.push_back(std::abs(wav.samples[i] - wav.samples[i - 1]));
        }
        std::sort(steps.begin(), steps.end());
        // The 99th percentile keeps a few sharp attacks from setting the limit: 20 seconds at
        // 22050 Hz give 440999 steps, and index 436589 is taken. The floor of 64 below stops very
        // smooth music from demanding a near-perfect join.
        const int typical = steps[steps.size() * 99 / 100];
        const int seam = std::abs(wav.samples.front() - wav.samples.back());
        EXPECT_LE(seam, std::max(typical, 64)) << name;
        EXPECT_LT(seam, 1500) << name;

        // The music is not silence at the seam, where a fade would have hidden a bad loop.
        int nearSeam = 0;
        // At 22050 Hz, 2205 samples are the last tenth of a second.
        for (std::size_t i = wav.samples.size() - 2205; i < wav.samples.size(); ++i) {
            nearSeam = std::max(nearSeam, std::abs(wav.samples[i]));
        }
        EXPECT_GT(nearSeam, 500) << name;
    }
}

TEST(Sounds, EveryTierHoldsTheSameSounds) {
    const char* const names[] = {"music-title-scene.m4a", "music-game-scene.m4a", "countdown.wav",
                                 "player_died_2.wav"};
    for (const char* name : names) {
        const std::vector<std::uint8_t> small = readBytes(tierFile(kTiers[0], name));
        for (const Tier& tier : kTiers) {
            EXPECT_EQ(readBytes(tierFile(tier, name)), small) << tier.name << "/" << name;
        }
    }
}

}  // namespace
}  // namespace assets_test
