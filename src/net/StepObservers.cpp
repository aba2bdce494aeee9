/*
 * Passes each step and round event on to a list of borrowed observers, one after another.
 */
#include "net/StepObservers.h"

namespace zeltrix::net {

void StepObservers::add(StepObserver* observer) {
    // Null is skipped here, so the loops below can call each entry without a test.
    if (observer != nullptr) {
        observers_.push_back(observer);
    }
}

void StepObservers::beforeStep(const PlayerList& players, std::size_t round, std::size_t step) {
    // An observer must not call add from within a notification: push_back may reallocate the
    // vector being iterated.
    for (StepObserver* observer : observers_) {
        observer->beforeStep(players, round, step);
    }
}

void StepObservers::afterStep(const PlayerList& players, std::size_t round, std::size_t step) {
    for (StepObserver* observer : observers_) {
        observer->afterStep(players, round, step);
    }
}

void StepObservers::roundEnded(std::size_t round, std::size_t steps, std::uint64_t stateHash,
                               bool matchFinished) {
    for (StepObserver* observer : observers_) {
        observer->roundEnded(round, steps, stateHash, matchFinished);
    }
}

}  // namespace zeltrix::net
