// The two music loops. Notes are rendered into a ring buffer one loop long: a note that
// rings past the end continues at the start, so the loop is seamless by construction and
// its last sample flows into its first.

#include <array>
#include <functional>

#include "Sound.h"
#include "Synth.h"

namespace assets {

namespace {

using namespace synth;

// Partials above half this rate, 11025 Hz, would fold back as false tones, which limits how many a
// voice may add.
constexpr int kRate = 22050;

class Loop {
public:
    // Four beats to the bar. The title's 17640 samples a beat and 8 bars give 564480 samples, or
    // 25.6 seconds.
    Loop(long samplesPerBeat, int bars)
        : samplesPerBeat_(samplesPerBeat), buffer_(samplesPerBeat * 4 * bars, 0.0) {}

    double beatSeconds() const { return static_cast<double>(samplesPerBeat_) / kRate; }

    // Adds `voice(t)` for `seconds` from `beat` on; t is the time since the note began.
    void add(double beat, double seconds, const std::function<double(double)>& voice) {
        // The beat has to be zero or more, because the wrap below does not handle a negative
        // start. Notes add to what is already there, so they may overlap freely.
        const auto start = static_cast<long>(std::lround(beat * samplesPerBeat_));
        const long count = std::lround(seconds * kRate);
        const auto size = static_cast<long>(buffer_.size());
        for (long i = 0; i < count; ++i) {
            // The title's last pad starts at sample 493920 and lasts 97020, so its final 26460
            // samples, the 1.2 second release, land at the start of the loop.
            buffer_[static_cast<std::size_t>((start + i) % size)] += voice(static_cast<double>(i) / kRate);
        }
    }

    Sound finishAs(const char* name) const {
        // The sum is kept in double and converted once here, into a copy, so the loop itself stays
        // unchanged.
        Sound sound{name, kRate, std::vector<float>(buffer_.begin(), buffer_.end())};
        // No fades: the loop's ends meet each other, not silence.
        finish(sound.samples, kRate, 0, 0, 0.8);
        return sound;
    }

private:
    long samplesPerBeat_;
    std::vector<double> buffer_;
};

// Attack, sustain for `hold` seconds, then release; zero after hold + release.
double envelope(double t, double attack, double hold, double release) {
    // `hold` counts from the start of the note and includes the attack. With attack 0.6, hold 3.2
    // and release 1.2 the level is full from 0.6 to 3.2, half at 3.8 and zero at 4.4, so a note
    // added for hold + release seconds ends in silence.
    if (t < attack) {
        return t / attack;
    }
    if (t < hold) {
        return 1.0;
    }
    return std::max(0.0, 1.0 - (t - hold) / release);
}

// A soft, slightly detuned saw pad.
double pad(double t, double f) {
    double v = 0;
    // Three copies 0.4 percent apart drift in and out of step, which gives the slow movement;
    // dividing by 3 keeps the level of one copy.
    for (double detune : {0.996, 1.0, 1.004}) {
        for (int h = 1; h <= 5; ++h) {
            v += std::sin(kTau * f * detune * h * t) / std::pow(h, 1.6);
        }
    }
    return v / 3;
}

double pluck(double t, double f) {
    double v = 0;
    for (int h = 1; h <= 6; ++h) {
        // Higher partials die away faster: the first decays at a rate of 5.5 and the sixth at 18,
        // so the tone starts bright and turns mellow.
        v += std::sin(kTau * f * h * t) * std::exp(-t * (3.0 + 2.5 * h)) / h;
    }
    // A rise over 3 milliseconds avoids a click at the start.
    return v * std::min(1.0, t / 0.003);
}

double bass(double t, double f) {
    return std::sin(kTau * f * t) + 0.35 * std::sin(kTau * 2 * f * t) + 0.12 * std::sin(kTau * 3 * f * t);
}

// A changing pitch needs its phase summed over time. The slope of this phase is 45 + 105 * exp(-t
// / 0.04), which is 150 Hz at the start and about 84 Hz after 0.04 seconds.
double kick(double t) {
    // The phase integral of a pitch falling from 150 Hz towards 45 Hz.
    const double phase = kTau * (45 * t + (150 - 45) * 0.04 * (1 - std::exp(-t / 0.04)));
    return std::sin(phase) * std::exp(-t / 0.16);
}

// Notes are MIDI numbers, with the tones in rising order. The arpeggios count on three tones and
// use index 3 for the lowest one an octave above the others' range.
struct Chord {
    int bass;
    std::array<int, 3> tones;
};

Sound titleMusic() {
    // 75 beats a minute, eight bars of A minor, F, C, G: calm, with a bell melody.
    Loop loop(17640, 8);
    const double beat = loop.beatSeconds();
    const std::array<Chord, 8> chords = {{{45, {57, 60, 64}},
                                          {41, {53, 57, 60}},
                                          {48, {55, 60, 64}},
                                          {43, {55, 59, 62}},
                                          {45, {57, 60, 64}},
                                          {41, {53, 57, 60}},
                                          {48, {55, 60, 64}},
                                          {43, {55, 59, 62}}}};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar];
        const double b0 = bar * 4.0;
        for (int tone : c.tones) {
            const double f = midiToHz(tone);
            // The release of 1.2 seconds runs into the next bar, where the new chord is still
            // fading in, so the chords blend.
            loop.add(b0, 4 * beat + 1.2,
                     [f, beat](double t) { return 0.11 * envelope(t, 0.6, 4 * beat, 1.2) * pad(t, f); });
        }
        for (double at : {0.0, 2.0}) {
            const double f = midiToHz(c.bass);
            // Hold and release add up to exactly two beats, so each bass note is silent when the
            // next one starts.
            loop.add(b0 + at, 2 * beat, [f, beat](double t) {
                return 0.2 * envelope(t, 0.02, 2 * beat - 0.15, 0.15) * std::exp(-t / 1.8) * bass(t, f);
            });
        }
        const std::array<int, 8> arpeggio = {0, 1, 2, 3, 2, 1, 0, 1};
        for (int step = 0; step < 8; ++step) {
            const int index = arpeggio[step];
            // For A minor, 57 60 64, the indices 0 to 3 give 69, 72, 76 and 81.
            const int note = index == 3 ? c.tones[0] + 24 : c.tones[index] + 12;
            const double f = midiToHz(note);
            // After 1.2 seconds the slowest partial is down to about 0.001 of its level, so the
            // cut is not heard.
            loop.add(b0 + step * 0.5, 1.2, [f](double t) { return 0.07 * pluck(t, f); });
        }
    }
    struct Note {
        int pitch;
        double beats;
    };
    // Pitch and length in beats. The lengths in each bar add up to 4, and entries of length 0 only
    // fill the row.
    const std::array<std::array<Note, 3>, 8> melody = {{{{{76, 2}, {74, 1}, {72, 1}}},
                                                        {{{72, 2}, {69, 2}, {0, 0}}},
                                                        {{{67, 2}, {72, 1}, {74, 1}}},
                                                        {{{74, 4}, {0, 0}, {0, 0}}},
                                                        {{{76, 2}, {79, 1}, {76, 1}}},
                                                        {{{77, 2}, {76, 1}, {72, 1}}},
                                                        {{{72, 2}, {74, 2}, {0, 0}}},
                                                        {{{71, 4}, {0, 0}, {0, 0}}}}};
    for (int bar = 0; bar < 8; ++bar) {
        double at = bar * 4.0;
        for (const Note& n : melody[bar]) {
            // A filler takes no time and is not a rest; a real rest would have to move `at`
            // forward.
            if (n.beats == 0) {
                continue;
            }
            const double f = midiToHz(n.pitch);
            const double hold = n.beats * beat;
            // The tail of 1.5 seconds rings over the notes that follow, and the last one wraps to
            // the start of the loop.
            loop.add(at, hold + 1.5, [f, hold](double t) {
                const double vibrato = 1.0 + 0.003 * std::sin(kTau * 5 * t);
                return 0.09 * envelope(t, 0.01, hold, 1.5) * std::exp(-t / 1.4) *
                       (std::sin(kTau * f * vibrato * t) + 0.25 * std::sin(kTau * 2 * f * vibrato * t));
            });
            at += n.beats;
        }
    }
    return loop.finishAs("music-title-scene.m4a");
}

Sound gameMusic() {
    // About 129 beats a minute, sixteen bars of E minor, C, G, D: four-on-the-floor drums,
    // an eighth-note bass, a pad and a sixteenth-note arpeggio.
    const int bars = 16;
    Loop loop(10290, bars);
    const double beat = loop.beatSeconds();
    const std::array<Chord, 4> chords = {
        {{40, {52, 55, 59}}, {36, {52, 55, 60}}, {43, {50, 55, 59}}, {38, {50, 54, 57}}}};
    // One source feeds the hats and snares in turn, so the order of the hits decides which stretch
    // of noise each one gets.
    Noise noise(0xd21fe);
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = chords[bar % 4];
        const double b0 = bar * 4.0;
        for (int q = 0; q < 4; ++q) {
            // A beat lasts about 0.467 seconds, so the end of each kick slightly overlaps the
            // next.
            loop.add(b0 + q, 0.5, [](double t) { return 0.55 * kick(t); });
            // Off-beat hi-hat: noise minus its own low-passed copy.
            std::vector<double> hat(static_cast<std::size_t>(0.08 * kRate));
            LowPass lp;
            // The noise is made before the note is added, because the filter carries state from
            // sample to sample and has to see them in order. Each hit starts with a new filter.
            for (double& h : hat) {
                const double n = noise.next();
                h = n - lp.process(n, 3000, kRate);
            }
            loop.add(b0 + q + 0.5, 0.08, [hat](double t) {
                const auto i = std::min(hat.size() - 1, static_cast<std::size_t>(t * kRate));
                return 0.16 * hat[i] * std::exp(-t / 0.025);
            });
            // The snare falls on the second and fourth beat of the bar.
            if (q % 2 == 1) {
                std::vector<double> snare(static_cast<std::size_t>(0.25 * kRate));
                LowPass body;
                for (double& s : snare) {
                    s = body.process(noise.next(), 5000, kRate);
                }
                loop.add(b0 + q, 0.25, [snare](double t) {
                    // 0.25 seconds are 5512.5 samples: the vector is cut to 5512, while the loop
                    // rounds up to 5513. The clamp makes the extra step reuse the last sample and
                    // not read past the end.
                    const auto i = std::min(snare.size() - 1, static_cast<std::size_t>(t * kRate));
                    return 0.3 * (snare[i] * std::exp(-t / 0.07) +
                                  0.4 * std::sin(kTau * 190 * t) * std::exp(-t / 0.05));
                });
            }
        }
        for (int e = 0; e < 8; ++e) {
            // The third of every four eighths jumps up an octave: 40, 40, 52, 40 for E minor.
            const int note = c.bass + (e % 4 == 2 ? 12 : 0);
            const double f = midiToHz(note);
            // With the release of 0.03 the note fills exactly half a beat and ends as the next one
            // begins.
            const double hold = 0.5 * beat - 0.03;
            loop.add(b0 + e * 0.5, hold + 0.03, [f, hold](double t) {
                return 0.24 * envelope(t, 0.004, hold, 0.03) * std::exp(-t / 0.5) * bass(t, f);
            });
        }
        for (int tone : c.tones) {
            const double f = midiToHz(tone + 12);
            loop.add(b0, 4 * beat + 0.6,
                     [f, beat](double t) { return 0.05 * envelope(t, 0.3, 4 * beat, 0.6) * pad(t, f); });
        }
        // The track builds up in blocks of four bars: no arpeggio, then the rising pattern, then
        // the turned one, and from bar index 12 the second half of each bar an octave higher.
        if (bar >= 4) {
            const std::array<int, 4> up = {0, 1, 2, 3};
            const std::array<int, 4> turn = {0, 2, 1, 3};
            const auto& pattern = bar >= 8 ? turn : up;
            for (int s = 0; s < 16; ++s) {
                const int index = pattern[s % 4];
                // For E minor, 52 55 59, the rising pattern gives 64, 67, 71, 76 and the turned
                // one 64, 71, 67, 76.
                const int note =
                    (index == 3 ? c.tones[0] + 12 : c.tones[index]) + 12 + (s >= 8 && bar >= 12 ? 12 : 0);
                const double f = midiToHz(note);
                loop.add(b0 + s * 0.25, 0.35, [f](double t) {
                    double v = 0;
                    // Odd partials give a hollow, square-like tone. The highest note, 88, is about
                    // 1319 Hz, so its seventh partial lies near 9230 Hz, while a ninth would pass
                    // the 11025 Hz limit.
                    for (int h = 1; h <= 7; h += 2) {
                        v += std::sin(kTau * f * h * t) / h;
                    }
                    return 0.06 * v * std::min(1.0, t / 0.003) * std::exp(-t / 0.09);
                });
            }
        }
    }
    return loop.finishAs("music-game-scene.m4a");
}

}  // namespace

std::vector<Sound> synthesiseMusic() {
    std::vector<Sound> music;
    music.push_back(titleMusic());
    music.push_back(gameMusic());
    return music;
}

}  // namespace assets
