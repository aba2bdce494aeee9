#pragma once

#include <vector>

#include "replay/StepObserver.h"

namespace zeltrix::net {

// Tells each of several observers, in the order added, about every step and round end:
// a MatchStepper takes one observer, a networked match often has two (the link and a
// recorder). The observers are lent and must outlive it.
class StepObservers : public StepObserver {
public:
    void add(StepObserver* observer);

    void beforeStep(const PlayerList& players, std::size_t round, std::size_t step) override;
    void afterStep(const PlayerList& players, std::size_t round, std::size_t step) override;
    void roundEnded(std::size_t round, std::size_t steps, std::uint64_t stateHash,
                    bool matchFinished) override;

private:
    std::vector<StepObserver*> observers_;
};

}  // namespace zeltrix::net
