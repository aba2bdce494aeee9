/*
 * Feeds frame lengths in seconds to a FixedStepClock and counts the whole steps of a sixtieth of a
 * second that advance() returns. What does not fill a step stays in the clock for later frames
 * until reset() drops it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "replay/FixedStepClock.h"

namespace zeltrix {
namespace {

TEST(FixedStepClockTest, FramesOfAnyLengthGiveOneStepPerSixtiethWithTheRestCarried) {
    struct Case {
        const char* name;
        std::vector<double> frames;
        int steps;
    };
    // Widened to double, this is not exactly 1.0 / 60.0, so 600 such frames still have to give 600
    // steps.
    const float sixtieth = 1.0f / 60.0f;
    const std::vector<Case> cases = {
        {"60 Hz in single precision", std::vector<double>(600, sixtieth), 600},
        {"144 Hz", std::vector<double>(144 * 5, 1.0 / 144.0), 300},
        {"30 Hz gives two per frame", std::vector<double>(30, 1.0 / 30.0), 60},
        {"a hair under a step still counts", {1.0 / 60.0 - 1e-7}, 1},
        {"40 ms frames carry their rest", {0.04, 0.04, 0.04}, 7},
        {"a stall is paid back in whole steps", {0.5}, 30},
        {"negative and non-finite add nothing",
         {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 0.0},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedStepClock clock;
        int steps = 0;
        for (double frame : c.frames) {
            steps += clock.advance(frame);
        }
        EXPECT_EQ(steps, c.steps);
        // The absolute value also admits a rest just below zero, as when a frame a hair short
        // counts as a step.
        EXPECT_LT(std::abs(clock.carried()), 1.0 / 60.0);
    }
}

TEST(FixedStepClockTest, ResetDropsTheCarriedRest) {
    FixedStepClock clock;
    EXPECT_EQ(clock.advance(0.01), 0);
    clock.reset();
    EXPECT_EQ(clock.advance(0.01), 0) << "0.02 s in all, but the first 0.01 s was dropped";
    EXPECT_EQ(clock.advance(0.01), 1);
}

}  // namespace
}  // namespace zeltrix
