#pragma once

#include <vector>

#include "replay/MatchRecord.h"
#include "replay/SteeringSource.h"

namespace zeltrix {

// Steers every player as a record says. Steps past a round's recorded length (a replay
// that went another way) steer straight. The record is lent and must outlive the source.
class RecordedSteering : public SteeringSource {
public:
    explicit RecordedSteering(const MatchRecord& record) : record_(record) {}

    void steer(PlayerList& players, std::size_t round, std::size_t step) override;
    // The recorded direction of one player in one step.
    Direction directionAt(std::size_t round, std::size_t player, std::size_t step);

private:
    struct Cursor {
        std::size_t run = 0;
        std::size_t firstStep = 0;  // the run's first step in the round
    };

    const MatchRecord& record_;
    std::size_t round_ = 0;
    std::vector<Cursor> cursors_;
};

}  // namespace zeltrix
