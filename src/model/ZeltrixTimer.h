#pragma once

#include "model/ZeltrixTimerDelegate.h"

namespace zeltrix {

// A countdown driven by update(). When the remaining time reaches 0 or less it calls its
// delegate once and then goes idle (stopped, duration 1, remaining 0), which also undoes
// a start() made from inside the callback. Does not own its delegate, which must outlive
// it. Held by boost::shared_ptr; main thread only.
class ZeltrixTimer {
public:
    explicit ZeltrixTimer(ZeltrixTimerDelegate& delegate);

    // Runs for seconds; duration and remaining both become seconds.
    void start(float seconds);
    // Stops counting; the remaining time is kept.
    void stop();
    // Remaining back to the duration; running or not stays as it is.
    void reset();
    void update(float elapsed);

    float getRemainingTime() const { return remaining_; }
    // remaining / duration: 1 right after start, falling to 0.
    float getProgress() const { return remaining_ / duration_; }
    bool isRunning() const { return running_; }

private:
    bool running_ = false;
    float duration_ = 1.0f;
    float remaining_ = 0.0f;
    ZeltrixTimerDelegate& delegate_;
};

}  // namespace zeltrix
