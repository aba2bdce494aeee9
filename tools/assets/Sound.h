#pragma once

// Sounds synthesised in code: short effects and two seamless music loops, as mono floats
// in [-1, 1]; the effects are written as 16-bit PCM WAV, the music as Ogg Vorbis.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assets {

struct Sound {
    std::string name;  // the file name the game loads
    int sampleRate;
    std::vector<float> samples;
};

std::vector<Sound> synthesiseEffects();
std::vector<Sound> synthesiseMusic();

// 16-bit mono PCM in a RIFF/WAVE container.
std::vector<std::uint8_t> encodeWav(const Sound& sound);

// One logical Ogg stream of mono Vorbis at `quality` (-0.1 to 1, libvorbis's VBR scale).
// The same sound always gives the same bytes. Throws std::runtime_error when the encoder
// rejects the sample rate.
std::vector<std::uint8_t> encodeOggVorbis(const Sound& sound, float quality);

}  // namespace assets
