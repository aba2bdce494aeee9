#pragma once

namespace zeltrix {

// Where a CPU player's path search runs.
enum class PlanningMode {
    // On a worker thread of the player's own, so that a frame never waits for it.
    Threaded,
    // Inside the frame that starts it: the result is applied in that same frame, so a match
    // with a fixed random seed always plays the same way. For tests and the simulator.
    Inline,
};

}  // namespace zeltrix
