#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/FramePacer.h"

using engine::FramePacer;

namespace {

constexpr double kSixtieth = 1.0 / 60.0;

// Starts a frame whenever the pacer allows, each taking `work` seconds of the clock (plus
// `present` when the display paces); returns the start times.
std::vector<double> run(FramePacer& pacer, int frames, double work, double wakeLate = 0.0,
                        double present = 0.0) {
    std::vector<double> starts;
    double now = 0.0;
    for (int i = 0; i < frames; ++i) {
        const double wait = pacer.timeUntilDue(now);
        if (wait > 0.0) {
            now += wait + wakeLate;
        }
        pacer.frameStarted(now, true);
        starts.push_back(now);
        now += work + present;
    }
    return starts;
}

}  // namespace

TEST(FramePacerTest, OwnWaitKeepsAGridSoLateWakingDoesNotAddUp) {
    FramePacer pacer;
    pacer.setInterval(kSixtieth);
    // Every wait overshoots by 0.3 ms: frames still average a sixtieth.
    const std::vector<double> starts = run(pacer, 601, 0.004, 0.0003);
    EXPECT_NEAR((starts.back() - starts.front()) / 600.0, kSixtieth, 1e-5);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        EXPECT_LT(starts[i] - starts[i - 1], kSixtieth + 0.0004);
    }
}

TEST(FramePacerTest, AFrameLateByMoreThanAnIntervalMovesTheGridInsteadOfRushing) {
    FramePacer pacer;
    pacer.setInterval(kSixtieth);
    pacer.frameStarted(0.0, true);
    pacer.frameStarted(0.1, true);  // a long frame
    EXPECT_NEAR(pacer.timeUntilDue(0.1), kSixtieth, 1e-9) << "no burst of catch-up frames";
}

TEST(FramePacerTest, UncappedNeverWaits) {
    FramePacer pacer;
    pacer.setInterval(0.0);
    pacer.frameStarted(0.0, true);
    EXPECT_EQ(pacer.timeUntilDue(0.0001), 0.0);
}

TEST(FramePacerTest, AVsyncedDisplayPacesAloneWhileItReallyWaits) {
    FramePacer pacer;
    pacer.setInterval(kSixtieth);
    pacer.setDisplayRefresh(kSixtieth);
    // The present takes the rest of the refresh: no wait of ours on top of it.
    const std::vector<double> starts = run(pacer, 120, 0.005, 0.0, kSixtieth - 0.005);
    EXPECT_TRUE(pacer.displayPaces());
    for (std::size_t i = 1; i < starts.size(); ++i) {
        EXPECT_NEAR(starts[i] - starts[i - 1], kSixtieth, 1e-9);
    }

    // A frame that presented nothing did not wait for the display: the rest of the refresh.
    pacer.frameStarted(10.0, false);
    EXPECT_NEAR(pacer.timeUntilDue(10.004), kSixtieth - 0.004, 1e-9);
}

TEST(FramePacerTest, ADisplayThatClaimsVsyncButPresentsAtOnceFallsBackToTheWait) {
    FramePacer pacer;
    pacer.setInterval(kSixtieth);
    pacer.setDisplayRefresh(kSixtieth);
    const std::vector<double> starts = run(pacer, FramePacer::kProbeFrames + 1, 0.002);
    EXPECT_FALSE(pacer.displayPaces());
    EXPECT_NEAR(pacer.timeUntilDue(starts.back() + 0.002), kSixtieth - 0.002, 1e-9) << "our own wait again";
}
