#pragma once

#include <array>
#include <cstddef>

namespace engine {

// When the next frame may start, on one clock in seconds.
//
// Two ways of pacing, never both: the display's (the present waits for the refresh, so a
// frame may start as soon as the last one presented) or our own wait (frames start on a
// grid of the interval; a start that was late moves the grid only when it fell more than a
// whole interval behind, so waking a little late does not add up). An interval of 0 is
// uncapped.
//
// A display that claims to wait and does not (a virtual X server) is found out from the
// presented frames: when the middle one of the first kProbeFrames intervals is shorter than
// kProbeShare of the refresh, pacing falls back to the wait for good. Frames that presented
// nothing do not wait for the display, so while the display paces, a frame that presented
// nothing waits for the rest of the refresh before the next one starts.
class FramePacer {
public:
    static constexpr std::size_t kProbeFrames = 30;
    static constexpr double kProbeShare = 0.75;

    void setInterval(double seconds);
    double interval() const { return interval_; }
    // refreshSeconds > 0: the backend's presents wait for a refresh that long; 0: they do not.
    void setDisplayRefresh(double refreshSeconds);
    bool displayPaces() const { return refresh_ > 0.0; }

    // Seconds until the next frame may start (0: now).
    double timeUntilDue(double now) const;
    // A frame starts now; `presented` says whether the frame before it showed a picture.
    void frameStarted(double now, bool presented);
    // The next frame starts without waiting (the clock was stopped meanwhile, say).
    void restart();

private:
    void probe(double presentedInterval);

    double interval_ = 1.0 / 60.0;
    double refresh_ = 0.0;
    double next_ = -1.0;  // the grid point of the next frame; < 0 before the first
    double lastStart_ = -1.0;
    bool lastPresented_ = true;
    std::array<double, kProbeFrames> probes_{};
    std::size_t probed_ = 0;
};

}  // namespace engine
