#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>

namespace zeltrix {

// The process-wide random generator: one MT19937 shared by every RandomSeed object, seeded
// once. The game seeds it from the system random device; tests and the headless simulator
// fix the sequence with seedWith(). Not locked: draw on the main thread only.
class RandomSeed {
public:
    // The one instance, made on the first call, which also seeds the generator from the
    // random device unless seedWith() has seeded it already.
    static boost::shared_ptr<RandomSeed> sharedRandom();

    // Seeds from 624 words of "/dev/urandom" (init_by_array). Words the device cannot give
    // are taken from std::random_device, the clock and an address instead.
    static void initialize();
    // Seeds with init_genrand(seed): a fixed, reproducible sequence.
    static void seedWith(std::uint32_t seed);
    static bool isSeeded();
    // The next raw 32-bit output (seeding from the device first if needed).
    static std::uint32_t nextRawOutput();
    // FNV-1a of the generator's whole state: equal digests, equal sequences from here on.
    static std::uint64_t stateDigest();

    virtual ~RandomSeed() = default;

    // a + (b - a) * (x * 2^-32) in single precision, x the next raw output: from a to b.
    virtual float next(float a, float b);
    // a + floor((b - a + 1) * x / 2^32): each of a..b equally likely, never above b.
    // Callers pass a <= b; b < a gives a.
    virtual int next(int a, int b);
    // True with probability p, in steps of one hundredth: p * 100 > next(0, 99).
    virtual bool trueOrFalse(float p);

    // The mappings of next() applied to a given raw output x.
    static float scaleToRange(std::uint32_t x, float a, float b);
    static int scaleToRange(std::uint32_t x, int a, int b);

protected:
    RandomSeed() = default;
};

float randomFloat(float a, float b);
int randomInt(int a, int b);

}  // namespace zeltrix
