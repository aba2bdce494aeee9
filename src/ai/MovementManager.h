#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "ai/LookAhead.h"
#include "model/FieldIndex.h"
#include "model/SharedEnums.h"

namespace zeltrix {

class PlayerModel;

// Steers a CPU player along its latest planned path: every frame it turns the head towards
// the current target cell with a left, right or straight command, and moves on to the next
// cell once the tip has reached or passed the current one as seen along the path.
//
// The command is the one that makes the head move the wanted way under the player's replace
// function as it is at that moment (ControlResponse); where no command can make it go
// straight (turning only), it turns towards the side the target lies on. With a look-ahead
// (the hard CPU player) the move is the look-ahead's choice, and a head without a target on
// the path goes straight on rather than to fallbackField.
//
// The current target is path[targetIndex] while targetIndex < size - 1, otherwise
// fallbackField; the next target follows the same rule for targetIndex + 1. The last entry
// of a path is therefore never steered at; it only says where the path leads on to.
//
// Threads: the path and the index are guarded by the manager's lock; a worker thread may
// replace the path while the main thread steers. Every replacement, the reset included,
// gives the plan a new version, so a worker can hand in its result only if no reset came
// in between (setCurrentTargetPathIfVersion). The lock is never held while calling the
// player or the grid. update and resetMovementManager run on the main thread.
//
// The player is not owned and must outlive the manager (it is the CPU player that owns it).
class MovementManager {
public:
    explicit MovementManager(PlayerModel& steered);
    MovementManager(const MovementManager&) = delete;
    MovementManager& operator=(const MovementManager&) = delete;
    virtual ~MovementManager() = default;

    // One steering step; seconds plays no part.
    virtual void update(float seconds);
    // Replaces the plan with a copy of path and starts again at its first entry.
    virtual void setCurrentTargetPath(const std::vector<FieldIndex>& path);
    // The plan [(15, 27), (7, 13)]: the head makes for the field's centre cell.
    virtual void resetMovementManager();

    // Looks ahead before every move from now on (main thread, before steering starts).
    void useLookAhead(std::unique_ptr<LookAhead> look);
    LookAhead* getLookAhead() const { return lookAhead_.get(); }

    // Applies path as setCurrentTargetPath does, but only if the plan still has the given
    // version, i.e. nothing replaced it since planVersion() returned it. Answers whether it
    // was applied.
    bool setCurrentTargetPathIfVersion(const std::vector<FieldIndex>& newPath, std::uint64_t expected);
    std::uint64_t planVersion() const;

    FieldIndex currentTarget() const;
    FieldIndex nextTarget() const;
    std::uint32_t getTargetIndex() const;
    std::vector<FieldIndex> getPath() const;

private:
    struct Targets {
        FieldIndex current;
        FieldIndex next;
        bool onPath;  // current is a path entry, not fallbackField
        std::uint64_t version;
    };

    Targets readTargets() const;
    // Gives the player the command for wanted, or the nearest move its controls allow
    // (angle: where the target lies, counter-clockwise positive).
    void steer(Direction wanted, float angle);
    // The entry at index under the target rule; the caller holds the lock.
    FieldIndex targetAtLocked(std::uint32_t index) const;
    void replacePathLocked(const std::vector<FieldIndex>& newPath);

    PlayerModel& player_;
    std::vector<FieldIndex> path_;
    boost::shared_ptr<std::mutex> lock_;
    std::uint32_t targetIndex_ = 0;
    std::uint64_t version_ = 0;
    std::unique_ptr<LookAhead> lookAhead_;
};

}  // namespace zeltrix
