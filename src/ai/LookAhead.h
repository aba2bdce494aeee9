#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/FieldIndex.h"
#include "model/Grid.h"
#include "model/SharedEnums.h"
#include "platform/engine/Vec2.h"

namespace zeltrix {

class PlayerModel;

// The hard CPU player's look before it turns: for a move held from the tip (straight on, or a
// circle of the curve radius to the left or right) how far the head gets before it meets a
// trail or a closed wall, looked at over a fixed distance of a few turning radii, so that
// it works the same at every speed.
//
// A trail is a cell of the occupancy grid that a solid head passed through (FIELD_BLOCKED);
// the cells the own tip has just left are the head's own and are not counted. The walls
// count unless they are open for the player; an invincible player meets nothing. Border cells
// are blocked in the grid, so a closed wall is kept a cell's width away. Another head counts
// as the way it would go straight on over the same distance (kHeadRoom units either side),
// so that two heads do not steer into each other or across each other's coming trail.
//
// Main thread only: it reads the grid as its writer does, and notes the tip in every frame.
class LookAhead {
public:
    // Distance looked ahead, in turning radii, and never less than kMinimumDistance units.
    static constexpr float kTurningRadii = 2.5f;
    static constexpr float kMinimumDistance = 16.0f;
    // Distance between two looks along a move.
    static constexpr float kStep = 2.0f;
    // The cells the tip was in over this much of its latest way are its own.
    static constexpr float kOwnTrailLength = 10.0f;
    static constexpr float kHeadRoom = 6.0f;

    explicit LookAhead(const Grid& grid);

    // Remembers the tip's cell; call in every frame before choosing.
    void noteTip(const engine::Vec2& tip);
    // Forgets the tip's way (a new round).
    void reset();

    // The distance the head gets along move before it meets an obstacle, at most
    // lookDistance(player).
    float clearDistance(PlayerModel& player, Direction move) const;
    // Of the moves, the one to make: wanted if it is clear over the whole distance, else the
    // clear one nearest to it (straight lies between left and right), else the one that gets
    // farthest. moves must contain wanted.
    Direction choose(PlayerModel& player, Direction wanted, const std::vector<Direction>& moves) const;

    static float lookDistance(PlayerModel& player);

private:
    struct Visit {
        FieldIndex cell;
        float odometer;
    };
    bool isOwnCell(const FieldIndex& cell) const;
    struct FieldBounds {
        float left;
        float right;
        float bottom;
        float top;
    };
    bool meetsObstacle(const engine::Vec2& point, const FieldBounds& field, bool wallsClosed) const;
    static bool meetsHeads(const engine::Vec2& point, float along, const Grid::HeadRecords& heads, int count);

    const Grid& grid_;
    std::array<Visit, 16> visits_{};
    std::size_t visitCount_ = 0;
    float odometer_ = 0.0f;
    engine::Vec2 lastTip_;
    bool hasTip_ = false;
};

}  // namespace zeltrix
