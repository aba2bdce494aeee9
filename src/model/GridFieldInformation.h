#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <mutex>

#include "model/SharedEnums.h"
#include "platform/engine/Vec2.h"

namespace zeltrix {

enum GridFieldState : std::int32_t {
    FIELD_FREE = 1,        // nothing known
    FIELD_POWER_UP = 2,    // a power-up's centre lies here
    FIELD_NEAR_CURVE = 3,  // within two rows and columns of where a solid head passed
    FIELD_BLOCKED = 4,     // a border cell, or one a solid head passed through
};

// One grid cell. state, powerUpType and cost are written under cellMutex, and read under it
// by every thread but the grid's writer (see Grid); center is fixed at creation and may be
// read without it. powerUpType means something only while state is FIELD_POWER_UP.
class GridFieldInformation {
public:
    GridFieldInformation(GridFieldState initialState, const engine::Vec2& cellCenter,
                         std::int32_t initialCost)
        : state(initialState), center(cellCenter), cost(initialCost), cellMutex(new std::mutex()) {}
    virtual ~GridFieldInformation() = default;

    GridFieldState state;
    PowerUpType powerUpType = POWER_UP_INVINCIBLE;
    engine::Vec2 center;
    std::int32_t cost;
    boost::shared_ptr<std::mutex> cellMutex;
};

// A consistent copy of a cell's guarded fields, taken under its lock.
struct GridFieldSnapshot {
    GridFieldState state;
    PowerUpType powerUpType;
    std::int32_t cost;
};

}  // namespace zeltrix
