#include "model/PresentationRandom.h"

#include <random>

#include "model/MersenneTwister.h"
#include "model/RandomSeed.h"

namespace zeltrix {

namespace {

MersenneTwister& generator() {
    static MersenneTwister instance = [] {
        MersenneTwister seeded;
        try {
            std::random_device device;
            seeded.seed(device());
        } catch (...) {
            // No device: the default sequence is as good for a spin sense.
        }
        return seeded;
    }();
    return instance;
}

}  // namespace

void PresentationRandom::seedWith(std::uint32_t seed) {
    generator().seed(seed);
}

int PresentationRandom::nextInt(int a, int b) {
    return RandomSeed::scaleToRange(generator().next(), a, b);
}

}  // namespace zeltrix
