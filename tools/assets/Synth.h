#pragma once

// Building blocks of the synthesised sounds. Everything is deterministic: the noise comes
// from a fixed-seed generator, so the build writes the same bytes every time.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace assets::synth {

inline constexpr double kTau = 2 * std::numbers::pi;

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 1) {}
    // Uniform in [-1, 1).
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// A one-pole low-pass filter whose cutoff may change per sample.
class LowPass {
public:
    double process(double input, double cutoffHz, double sampleRate) {
        const double a = 1.0 - std::exp(-kTau * cutoffHz / sampleRate);
        state_ += a * (input - state_);
        return state_;
    }

private:
    double state_ = 0;
};

// A phase accumulator for tones whose pitch glides.
class Oscillator {
public:
    double sine(double frequencyHz, double sampleRate) {
        const double value = std::sin(phase_);
        advance(frequencyHz, sampleRate);
        return value;
    }
    // Odd harmonics up to `harmonics`, a softened square.
    double soft(double frequencyHz, double sampleRate, int harmonics) {
        double value = 0;
        for (int h = 1; h <= harmonics; h += 2) {
            value += std::sin(phase_ * h) / h;
        }
        advance(frequencyHz, sampleRate);
        return value * 0.8;
    }

private:
    void advance(double frequencyHz, double sampleRate) {
        phase_ += kTau * frequencyHz / sampleRate;
        if (phase_ > kTau * 64) {
            phase_ -= kTau * 64;
        }
    }
    double phase_ = 0;
};

inline double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Exponential glide from `from` to `to` as t runs from 0 to 1.
inline double glide(double from, double to, double t) {
    return from * std::pow(to / from, std::clamp(t, 0.0, 1.0));
}

// Short linear fades at both ends so a sound neither starts nor stops with a click, then
// scales the peak to `peak`.
inline void finish(std::vector<float>& samples, int sampleRate, double fadeIn, double fadeOut, double peak) {
    const auto n = static_cast<long>(samples.size());
    const long in = std::lround(fadeIn * sampleRate);
    const long out = std::lround(fadeOut * sampleRate);
    for (long i = 0; i < n; ++i) {
        double g = 1.0;
        if (i < in) {
            g = static_cast<double>(i) / in;
        }
        if (i >= n - out) {
            g = std::min(g, static_cast<double>(n - 1 - i) / out);
        }
        samples[i] = static_cast<float>(samples[i] * g);
    }
    float max = 0;
    for (float s : samples) {
        max = std::max(max, std::abs(s));
    }
    if (max > 0) {
        for (float& s : samples) {
            s = static_cast<float>(s * peak / max);
        }
    }
}

}  // namespace assets::synth
