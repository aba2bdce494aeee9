/*
 * Drives a countdown timer by hand with update calls and records how it reports to its delegate.
 * It covers expiry, stopping, resetting and restarting, including a restart from within the
 * delegate's callback.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/ZeltrixTimer.h"

using namespace zeltrix;

namespace {

class RecordingDelegate : public ZeltrixTimerDelegate {
public:
    void timerTimeIsOver(ZeltrixTimer* timer) override {
        ++calls;
        lastTimer = timer;
        // Calling an empty std::function throws, so tests that set no reaction only record the
        // call.
        if (onOver) {
            onOver(*timer);
        }
    }
    int calls = 0;
    ZeltrixTimer* lastTimer = nullptr;
    std::function<void(ZeltrixTimer&)> onOver;
};

}  // namespace

TEST(ZeltrixTimerTest, CountsDownAndCallsOnceWhenTimeReachesZero) {
    RecordingDelegate delegate;
    ZeltrixTimer timer(delegate);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.getRemainingTime(), 0.0f);
    // Before the first start there is no duration to divide by, and the progress is defined as 0.
    EXPECT_EQ(timer.getProgress(), 0.0f);

    timer.start(5.0f);
    EXPECT_TRUE(timer.isRunning());
    EXPECT_EQ(timer.getProgress(), 1.0f);
    timer.update(2.0f);
    timer.update(2.0f);
    EXPECT_EQ(delegate.calls, 0);
    // Progress is the share of time left: 5 - 2 - 2 = 1, and 1 / 5 is 0.2.
    EXPECT_FLOAT_EQ(timer.getProgress(), 0.2f);
    timer.update(1.0f);  // exactly 0 left: over
    EXPECT_EQ(delegate.calls, 1);
    EXPECT_EQ(delegate.lastTimer, &timer);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.getRemainingTime(), 0.0f);
    timer.update(1.0f);
    EXPECT_EQ(delegate.calls, 1);
}

TEST(ZeltrixTimerTest, StopKeepsTheTimeAndResetRestoresTheDuration) {
    RecordingDelegate delegate;
    ZeltrixTimer timer(delegate);
    timer.start(4.0f);
    timer.update(1.5f);
    timer.stop();
    timer.update(10.0f);  // stopped: nothing happens
    EXPECT_EQ(delegate.calls, 0);
    EXPECT_FLOAT_EQ(timer.getRemainingTime(), 2.5f);
    timer.reset();
    EXPECT_FALSE(timer.isRunning());
    EXPECT_FLOAT_EQ(timer.getRemainingTime(), 4.0f);

    // Extending: a new start with the time left plus more restarts the progress.
    timer.start(4.0f);
    timer.update(1.0f);
    timer.start(timer.getRemainingTime() + 5.0f);
    // 4 - 1 leaves 3, plus 5 gives 8, which also becomes the duration that a later reset restores.
    EXPECT_FLOAT_EQ(timer.getRemainingTime(), 8.0f);
    EXPECT_EQ(timer.getProgress(), 1.0f);
    timer.update(3.0f);
    timer.reset();  // running stays running
    EXPECT_TRUE(timer.isRunning());
    EXPECT_FLOAT_EQ(timer.getRemainingTime(), 8.0f);
}

TEST(ZeltrixTimerTest, StartFromInsideTheCallbackIsUndone) {
    RecordingDelegate delegate;
    // The timer settles its final state after the delegate returns, so these 3 seconds are lost. A
    // restart that should last has to be made after update has returned.
    delegate.onOver = [](ZeltrixTimer& t) { t.start(3.0f); };
    ZeltrixTimer timer(delegate);
    timer.start(1.0f);
    timer.update(1.5f);
    EXPECT_EQ(delegate.calls, 1);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.getRemainingTime(), 0.0f);
    EXPECT_EQ(timer.getProgress(), 0.0f);  // duration back to 1
}
