/*
 * Counts down by the elapsed time passed to each update and reports expiry through the delegate.
 */
#include "model/ZeltrixTimer.h"

namespace zeltrix {

ZeltrixTimer::ZeltrixTimer(ZeltrixTimerDelegate& delegate) : delegate_(delegate) {}

void ZeltrixTimer::start(float seconds) {
    running_ = true;
    duration_ = seconds;
    remaining_ = seconds;
}

void ZeltrixTimer::stop() {
    running_ = false;
}

void ZeltrixTimer::reset() {
    remaining_ = duration_;
}

void ZeltrixTimer::update(float elapsed) {
    if (!running_) {
        return;
    }
    remaining_ -= elapsed;
    if (remaining_ > 0.0f) {
        return;
    }
    // isRunning() is still true inside the callback. The timer must outlive the call, as its
    // fields are written afterwards.
    delegate_.timerTimeIsOver(this);
    running_ = false;
    duration_ = 1.0f;
    remaining_ = 0.0f;
}

}  // namespace zeltrix
