/*
 * Checks a Mersenne Twister generator and the process-wide random source built on it, first
 * against known output values and then through the formulas that map a 32-bit output x to a range.
 * Seeding with a fixed value makes the draws that follow predictable, so a test reseeds before
 * each sequence it compares. The generator state is shared between tests, which is why the check
 * of a process's very first draw runs in a child process.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <random>

#include "model/MersenneTwister.h"
#include "model/RandomSeed.h"

using namespace zeltrix;

namespace {

const std::uint32_t kReference5489[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};

}  // namespace

TEST(MersenneTwisterTest, MatchesThePublishedReferenceSequences) {
    MersenneTwister byDefault;
    for (const std::uint32_t expected : kReference5489) {
        EXPECT_EQ(byDefault.next(), expected);
    }
    MersenneTwister tenThousand;
    // Discards 9999 outputs, so the next call returns the 10000th, the value the C++ standard
    // gives for a default-constructed mt19937.
    for (int i = 1; i < 10000; ++i) {
        tenThousand.next();
    }
    EXPECT_EQ(tenThousand.next(), 4123659995u);

    // mt19937ar.c's own test: init_by_array({0x123, 0x234, 0x345, 0x456}).
    const std::uint32_t key[] = {0x123u, 0x234u, 0x345u, 0x456u};
    MersenneTwister byArray;
    byArray.seedWithArray(key, 4);
    for (const std::uint32_t expected : {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u}) {
        EXPECT_EQ(byArray.next(), expected);
    }
}

TEST(MersenneTwisterTest, SeedingAgreesWithTheStandardLibrary) {
    for (const std::uint32_t seed : {0u, 1u, 42u, 0xffffffffu}) {
        SCOPED_TRACE(seed);
        MersenneTwister ours;
        ours.seed(seed);
        std::mt19937 reference(seed);
        // The state holds 624 words, so 2000 outputs pass through several regenerations of it and
        // not just the freshly seeded block.
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(ours.next(), reference());
        }
    }
}

TEST(RandomSeedTest, FixedSeedGivesTheReferenceOutputsThroughTheRangeFormulas) {
    RandomSeed::seedWith(5489u);
    // Over 0..2^31-1 the integer formula is x / 2.
    for (const std::uint32_t x : kReference5489) {
        EXPECT_EQ(randomInt(0, INT_MAX), static_cast<int>(x >> 1));
    }
    // Reseeding restarts the sequence. For example, 4 * 3499211612 / 2^32 is 3.26, which gives 3,
    // and 4 * 581869302 / 2^32 is 0.54, which gives 0.
    RandomSeed::seedWith(5489u);
    const int expectedQuarters[] = {3, 0, 3, 3, 0};  // floor(4 x / 2^32)
    for (const int expected : expectedQuarters) {
        EXPECT_EQ(randomInt(0, 3), expected);
    }
    RandomSeed::seedWith(5489u);
    // 3499211612 rounds to the float 3499211520; times 2^-32 that is 0.8147236...
    EXPECT_FLOAT_EQ(randomFloat(0.0f, 1.0f), 0.81472367f);
    EXPECT_FLOAT_EQ(randomFloat(10.0f, 20.0f), 10.0f + 10.0f * (581869302.0f * 0x1p-32f));
}

TEST(RandomSeedTest, RangeFormulasAtTheExtremeOutputs) {
    struct Case {
        int a, b;
    };
    // Both ends of a range must be reachable. INT_MIN..INT_MAX holds 2^32 values, a count that
    // does not fit in 32 bits.
    for (const Case c : {Case{0, 0}, Case{0, 3}, Case{5, 9}, Case{0, INT_MAX}, Case{INT_MIN, INT_MAX}}) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
        EXPECT_EQ(RandomSeed::scaleToRange(0u, c.a, c.b), c.a);
        EXPECT_EQ(RandomSeed::scaleToRange(0xffffffffu, c.a, c.b), c.b);
    }
    // 0x80000000 is exactly half of 2^32, so 4 * 0.5 gives 2, while one output less falls just
    // short and truncates to 1.
    EXPECT_EQ(RandomSeed::scaleToRange(0x80000000u, 0, 3), 2);
    EXPECT_EQ(RandomSeed::scaleToRange(0x7fffffffu, 0, 3), 1);
    EXPECT_EQ(RandomSeed::scaleToRange(123u, 4, 1), 4);  // b < a
    EXPECT_EQ(RandomSeed::scaleToRange(0u, 2.5f, 7.0f), 2.5f);
    // The largest output rounds up to 2^32 as a float, so the factor becomes exactly 1 and the
    // upper bound itself is returned.
    EXPECT_EQ(RandomSeed::scaleToRange(0xffffffffu, 2.5f, 7.0f), 7.0f);
}

TEST(RandomSeedTest, DistributionsAndDegenerateRanges) {
    RandomSeed::seedWith(99u);
    std::array<int, 5> counts{};
    for (int i = 0; i < 40000; ++i) {
        const int v = randomInt(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        ++counts[static_cast<std::size_t>(v)];
        ASSERT_EQ(randomInt(0, 0), 0);
        ASSERT_EQ(randomFloat(2.5f, 2.5f), 2.5f);
    }
    for (int v = 0; v < 4; ++v) {
        EXPECT_NEAR(counts[static_cast<std::size_t>(v)], 10000, 400) << v;  // about 4.6 standard deviations
    }

    const auto random = RandomSeed::sharedRandom();
    int trues = 0;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_FALSE(random->trueOrFalse(0.0f));
        ASSERT_TRUE(random->trueOrFalse(1.0f));
        trues += random->trueOrFalse(0.3f) ? 1 : 0;
    }
    // The standard deviation is sqrt(10000 * 0.3 * 0.7), about 46, so 230 allows five of them.
    EXPECT_NEAR(trues, 3000, 230);
}

TEST(RandomSeedTest, SharedInstanceKeepsAFixedSeed) {
    RandomSeed::seedWith(5489u);
    const auto first = RandomSeed::sharedRandom();
    EXPECT_EQ(first, RandomSeed::sharedRandom());
    EXPECT_EQ(first->next(0, INT_MAX), static_cast<int>(kReference5489[0] >> 1));
}

// The first draw of a process, checked in a freshly started child so that what ran before
// in this process does not matter.
void exitZeroIfTheFirstDrawSeedsFromTheDevice() {
    const bool seededBefore = RandomSeed::isSeeded();
    const int a = randomInt(0, INT_MAX);
    // A device seed is not the default seed 5489 (chance about 2^-31 of a false alarm).
    const bool ok = !seededBefore && RandomSeed::isSeeded() && a != static_cast<int>(kReference5489[0] >> 1);
    std::exit(ok ? 0 : 1);
}

TEST(RandomSeedTest, FirstDrawSeedsFromTheDevice) {
    // This style starts the test program anew for the child, where a plain fork would inherit a
    // generator that earlier tests had seeded. The child runs this test from its top, so nothing
    // may draw before EXPECT_EXIT.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitZeroIfTheFirstDrawSeedsFromTheDevice(), ::testing::ExitedWithCode(0), "");
    // Each seeding from the device gives a different sequence.
    RandomSeed::initialize();
    const int b1 = randomInt(0, INT_MAX), b2 = randomInt(0, INT_MAX);
    RandomSeed::initialize();
    const int c1 = randomInt(0, INT_MAX), c2 = randomInt(0, INT_MAX);
    EXPECT_FALSE(b1 == c1 && b2 == c2);
}
