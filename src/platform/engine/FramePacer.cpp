/*
 * Works out how long the caller waits before the next frame. timeUntilDue only reads the state
 * that frameStarted writes, so each start has to be reported for the next answer to hold. A
 * negative lastStart_ means no start is known, and the answer is 0.
 */
#include "platform/engine/FramePacer.h"

#include <algorithm>

namespace engine {

void FramePacer::setInterval(double seconds) {
    interval_ = std::max(0.0, seconds);
    restart();
}

void FramePacer::setDisplayRefresh(double refreshSeconds) {
    refresh_ = std::max(0.0, refreshSeconds);
    probed_ = 0;
    restart();
}

void FramePacer::restart() {
    next_ = -1.0;
    lastStart_ = -1.0;
}

double FramePacer::timeUntilDue(double now) const {
    if (lastStart_ < 0.0) {
        return 0.0;
    }
    if (displayPaces()) {
        return lastPresented_ ? 0.0 : std::max(0.0, lastStart_ + refresh_ - now);
    }
    return interval_ > 0.0 ? std::max(0.0, next_ - now) : 0.0;
}

void FramePacer::frameStarted(double now, bool presented) {
    const bool displayPaced = displayPaces();
    if (displayPaced && presented && lastStart_ >= 0.0 && lastPresented_) {
        probe(now - lastStart_);
    }
    lastPresented_ = presented;
    lastStart_ = now;
    if (displayPaced || next_ < 0.0 || now - next_ > interval_) {
        next_ = now + interval_;
    } else {
        // Adds to the grid point, not to now: with an interval of 0.010 and next_ at 1.000, a
        // start at 1.003 gives 1.010, not 1.013.
        next_ += interval_;
    }
}

void FramePacer::probe(double presentedInterval) {
    if (probed_ >= kProbeFrames) {
        return;
    }
    probes_[probed_++] = presentedInterval;
    if (probed_ < kProbeFrames) {
        return;
    }
    std::nth_element(probes_.begin(), probes_.begin() + kProbeFrames / 2, probes_.end());
    // The median sits at index 15 after nth_element; for a refresh of 0.016 it must reach 0.012,
    // or displayPaces() turns false.
    if (probes_[kProbeFrames / 2] < kProbeShare * refresh_) {
        refresh_ = 0.0;
    }
}

}  // namespace engine
