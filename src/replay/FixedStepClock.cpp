#include "replay/FixedStepClock.h"

#include <cmath>

namespace zeltrix {

namespace {
constexpr double kStep = 1.0 / 60.0;
// Frames arrive as floats: 1/60 s may come as a little less than a step.
constexpr double kTolerance = 1e-6;
}  // namespace

int FixedStepClock::advance(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        return 0;
    }
    carried_ += seconds;
    const int steps = static_cast<int>(std::floor((carried_ + kTolerance) / kStep));
    carried_ -= steps * kStep;
    return steps;
}

}  // namespace zeltrix
