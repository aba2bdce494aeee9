#pragma once

namespace zeltrix {

// Turns frame times into whole steps of kStepSeconds: each call adds its time, hands out
// the whole steps it now holds and carries the rest to the next call. A frame a hair short
// of a step (1/60 s in single precision) still counts as one step.
class FixedStepClock {
public:
    static constexpr float kStepSeconds = 1.0f / 60.0f;

    // The whole steps the time so far holds; a negative or non-finite time adds nothing.
    int advance(double seconds);
    // Drops the carried rest.
    void reset() { carried_ = 0.0; }
    double carried() const { return carried_; }

private:
    double carried_ = 0.0;
};

}  // namespace zeltrix
