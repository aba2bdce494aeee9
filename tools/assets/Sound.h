#pragma once

// Sounds synthesised in code: short effects and two seamless music loops, as mono floats
// in [-1, 1] to be written as 16-bit PCM WAV.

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

}  // namespace assets
