// The effects: each a few lines of synthesis over time t in seconds.

#include <functional>

#include "Sound.h"
#include "Synth.h"

namespace assets {

namespace {

using namespace synth;

constexpr int kRate = 44100;

// Calls `sample` exactly once per output sample, in rising time order. The callers' lambdas rely
// on this, as their oscillators, filters and noise carry state from one call to the next. Those
// objects are captured by reference, which holds because all calls happen before render returns.
Sound render(const char* name, double seconds, double peak, const std::function<double(double)>& sample) {
    Sound sound{name, kRate, {}};
    // 0.09 seconds at 44100 Hz makes 3969 samples.
    const long n = std::lround(seconds * kRate);
    sound.samples.resize(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        sound.samples[static_cast<std::size_t>(i)] =
            static_cast<float>(sample(static_cast<double>(i) / kRate));
    }
    finish(sound.samples, kRate, 0.003, 0.015, peak);
    return sound;
}

// A struck bell-like tone: a few inharmonic partials dying away.
double bell(double t, double frequency, double decay) {
    // Silence before the strike lets callers delay a note by subtracting its start time from t.
    if (t < 0) {
        return 0;
    }
    // A 4 ms ramp, a quarter of the way up at 1 ms, keeps the strike from starting with a jump.
    const double attack = std::min(1.0, t / 0.004);
    // The upper partials' own decays multiply the common one, so they die faster still: with a
    // decay of 0.22 s the second fades with a time constant of about 73 ms and the third with 51
    // ms. The tone turns purer as it rings.
    return attack * std::exp(-t / decay) *
           (std::sin(kTau * frequency * t) +
            0.35 * std::sin(kTau * frequency * 2.0 * t) * std::exp(-t / (decay * 0.5)) +
            0.12 * std::sin(kTau * frequency * 3.01 * t) * std::exp(-t / (decay * 0.3)));
}

Sound playerDied() {
    Noise noise(0x5eed1);
    LowPass filter;
    Oscillator body;
    const double length = 0.8;
    return render("player_died_2.wav", length, 0.9, [&](double t) {
        const double crackle =
            filter.process(noise.next(), glide(7000, 250, t / 0.6), kRate) * std::exp(-t / 0.22);
        const double thud = body.sine(glide(260, 40, t / 0.5), kRate) * std::exp(-t / 0.28);
        // tanh bends the sum of noise and thud smoothly into the range -1 to 1, where a hard limit
        // would cut the peaks flat: a mix of 1.0 comes out at about 0.92.
        return std::tanh(1.6 * (0.9 * crackle + 0.8 * thud));
    });
}

Sound newRound() {
    const double notes[] = {72, 76, 79, 84};  // C major, rising
    return render("initialized_new_round.wav", 0.9, 0.8, [&](double t) {
        double v = 0;
        for (int i = 0; i < 4; ++i) {
            // The notes start 85 ms apart, at 0, 85, 170 and 255 ms, and overlap. Later ones ring
            // longer, the last with a decay of 0.34.
            v += bell(t - i * 0.085, midiToHz(notes[i]), 0.22 + i * 0.04);
        }
        return v;
    });
}

Sound buttonSound() {
    Oscillator tone;
    return render("button-sound.wav", 0.09, 0.7, [&](double t) {
        // The pitch reaches its end value at 60 ms; by 90 ms the envelope is down to about 4
        // percent.
        return tone.sine(glide(1150, 720, t / 0.06), kRate) * std::exp(-t / 0.028);
    });
}

Sound countdown() {
    Oscillator tone;
    return render("countdown.wav", 0.3, 0.75, [&](double t) {
        return tone.soft(660, kRate, 5) * std::min(1.0, t / 0.005) * std::exp(-t / 0.085);
    });
}

Sound countdownFinished() {
    Oscillator a;
    Oscillator b;
    Oscillator c;
    return render("countdown-finished.wav", 0.75, 0.8, [&](double t) {
        const double vibrato = 1.0 + 0.004 * std::sin(kTau * 6 * t);
        const double env = std::min(1.0, t / 0.006) * std::exp(-t / 0.22);
        // Root, fifth and octave, at ratios close to 1 : 1.5 : 2. One vibrato factor scales all
        // three, so the intervals hold while the pitch wavers by 0.4 percent. No time is passed
        // in, so the tones need an oscillator apiece to keep their own positions.
        return env * (a.soft(880 * vibrato, kRate, 5) + 0.7 * b.sine(1318.5 * vibrato, kRate) +
                      0.5 * c.sine(1760 * vibrato, kRate));
    });
}

Sound sweep(const char* name, double from, double to, double length) {
    Oscillator tone;
    return render(name, length, 0.75, [&, from, to, length](double t) {
        const double vibrato = 1.0 + 0.03 * std::sin(kTau * 18 * t);
        const double env = std::min(1.0, t / 0.01) * (1.0 - 0.6 * t / length);
        // The glide is complete at 85 percent of the length, 0.425 s of a 0.5 s sweep, and the end
        // pitch holds from there. The envelope meanwhile sinks in a straight line to 0.4.
        return env * tone.soft(glide(from, to, t / (length * 0.85)) * vibrato, kRate, 5);
    });
}

Sound pop() {
    Oscillator tone;
    Noise noise(0xc11c);
    return render("round_pop_click1.wav", 0.07, 0.8, [&](double t) {
        // A burst of noise over the first 2 ms, fading linearly, gives the pop its hard edge; at 1
        // ms its gain is 0.25.
        const double click = t < 0.002 ? noise.next() * (1.0 - t / 0.002) * 0.5 : 0.0;
        return tone.sine(glide(1400, 330, t / 0.03), kRate) * std::exp(-t / 0.018) + click;
    });
}

Sound whoosh() {
    Noise noise(0x0b005);
    LowPass low;
    LowPass high;
    const double length = 0.4;
    return render("short_whoosh1.wav", length, 0.7, [&](double t) {
        const double x = t / length;
        // The cutoff rises for the first 45 percent and then falls. Both branches give 4200 at the
        // join, so it does not jump.
        const double cutoff = x < 0.45 ? glide(500, 4200, x / 0.45) : glide(4200, 700, (x - 0.45) / 0.55);
        const double n = noise.next();
        // Subtracting a lower low-pass from a higher one leaves the band between them, about 1050
        // to 4200 Hz at the peak. Both filters must get the same noise value, so it is drawn once.
        const double band = low.process(n, cutoff, kRate) - high.process(n, cutoff * 0.25, kRate);
        return band * std::sin(std::numbers::pi * x);
    });
}

Sound startButtonAppears() {
    return render("start-button-appears.wav", 0.35, 0.75,
                  [](double t) { return bell(t, midiToHz(79), 0.1) + bell(t - 0.09, midiToHz(86), 0.16); });
}

}  // namespace

std::vector<Sound> synthesiseEffects() {
    std::vector<Sound> effects;
    effects.push_back(playerDied());
    effects.push_back(newRound());
    effects.push_back(buttonSound());
    effects.push_back(countdown());
    effects.push_back(countdownFinished());
    // One function serves both directions: the pitch rises when `from` is below `to` and falls
    // otherwise.
    effects.push_back(sweep("curve_powerup.wav", 300, 1400, 0.5));
    effects.push_back(sweep("curve_powerdown.wav", 1000, 180, 0.5));
    effects.push_back(pop());
    effects.push_back(whoosh());
    effects.push_back(startButtonAppears());
    return effects;
}

}  // namespace assets
