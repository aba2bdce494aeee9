/*
 * Supplies random numbers from one file-wide generator, so RandomSeed objects hold no state of
 * their own. Draws pass through nextRaw, which seeds on first use, and scaleToRange then maps the
 * raw word to the wanted range. Each draw advances the shared sequence by one word, so adding,
 * dropping or reordering draws changes all later results of a seeded run.
 */
#include "model/RandomSeed.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "model/MersenneTwister.h"

namespace zeltrix {

namespace {

MersenneTwister generator;
bool seeded = false;

std::uint32_t nextRaw() {
    if (!seeded) {
        RandomSeed::initialize();
    }
    return generator.next();
}

// Fills words[from..] when the random device gave too little.
void fillFromFallbackSources(std::vector<std::uint32_t>& words, std::size_t from) {
    std::random_device device;
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    const auto address = reinterpret_cast<std::uintptr_t>(&words);
    for (std::size_t i = from; i < words.size(); ++i) {
        std::uint32_t w = 0;
        try {
            w = device();
        } catch (...) {
            // No device either: the clock and the address below still vary per run.
        }
        // The shift stays within 0 to 32, valid for a 64-bit value: word 0 takes clock bits 0 to
        // 31, word 32 takes bits 32 to 63. The odd multiplier gives each index a different last
        // term.
        words[i] = w ^ static_cast<std::uint32_t>(ticks >> (i % 33)) ^ static_cast<std::uint32_t>(address) ^
                   static_cast<std::uint32_t>(i * 0x9e3779b9u);
    }
}

}  // namespace

boost::shared_ptr<RandomSeed> RandomSeed::sharedRandom() {
    static const boost::shared_ptr<RandomSeed> instance = [] {
        // Keeps a sequence that was fixed by seedWith before the first call.
        if (!seeded) {
            initialize();
        }
        return boost::shared_ptr<RandomSeed>(new RandomSeed());
    }();
    return instance;
}

void RandomSeed::initialize() {
    std::vector<std::uint32_t> words(MersenneTwister::kStateSize, 0u);
    std::size_t read = 0;
    if (std::FILE* device = std::fopen("/dev/urandom", "rb")) {
        // Counts whole words only, so read is also the index of the first word still to be filled;
        // it stays 0 if the device cannot be opened.
        read = std::fread(words.data(), sizeof(std::uint32_t), words.size(), device);
        std::fclose(device);
    }
    if (read < words.size()) {
        fillFromFallbackSources(words, read);
    }
    generator.seedWithArray(words.data(), words.size());
    seeded = true;
}

void RandomSeed::seedWith(std::uint32_t seed) {
    generator.seed(seed);
    seeded = true;
}

bool RandomSeed::isSeeded() {
    return seeded;
}

std::uint32_t RandomSeed::nextRawOutput() {
    return nextRaw();
}

std::uint64_t RandomSeed::stateDigest() {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    auto mix = [&hash](std::uint64_t word) {
        for (int byte = 0; byte < 8; ++byte) {
            // Takes the low byte first by shifting, so the digest does not depend on the machine's
            // byte order.
            hash = (hash ^ ((word >> (8 * byte)) & 0xffu)) * 0x100000001b3ull;
        }
    };
    for (std::uint32_t word : generator.stateWords()) {
        mix(word);
    }
    // The same state words read from another position continue differently, so the position
    // belongs in the digest.
    mix(generator.position());
    return hash;
}

float RandomSeed::next(float a, float b) {
    return scaleToRange(nextRaw(), a, b);
}

int RandomSeed::next(int a, int b) {
    return scaleToRange(nextRaw(), a, b);
}

bool RandomSeed::trueOrFalse(float p) {
    // For p = 0.25 the draws 0 to 24 pass, 25 of 100; p = 0 never passes and p = 1 always does.
    return p * 100.0f > static_cast<float>(next(0, 99));
}

float RandomSeed::scaleToRange(std::uint32_t x, float a, float b) {
    // The largest raw values round up to 2^32 as a float, so b itself can come out.
    return a + (b - a) * (static_cast<float>(x) * 0x1p-32f);
}

int RandomSeed::scaleToRange(std::uint32_t x, int a, int b) {
    // Without this exit the span would be zero or wrap to a huge unsigned number.
    if (b < a) {
        return a;
    }
    // At most 2^32 * (2^32 - 1): fits in 64 bits.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a + 1);
    // For 0 to 99 the span is 100: x = 0x80000000 gives 50 and the largest x gives 99.
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>((span * x) >> 32));
}

float randomFloat(float a, float b) {
    return RandomSeed::sharedRandom()->next(a, b);
}

int randomInt(int a, int b) {
    return RandomSeed::sharedRandom()->next(a, b);
}

}  // namespace zeltrix
