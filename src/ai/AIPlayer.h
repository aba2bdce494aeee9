#pragma once

#include <atomic>
#include <boost/shared_ptr.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "ai/AStar.h"
#include "ai/MovementManager.h"
#include "ai/PlanningMode.h"
#include "ai/TargetManager.h"
#include "model/Grid.h"
#include "model/PlayerModel.h"
#include "platform/engine/RefPtr.h"

namespace zeltrix {

class AIRenderHelper;

// A player model that steers itself. In every frame in which it plays, its movement manager
// turns the head along the latest plan; every quarter of a second it starts a plan: a goal
// from the target manager (seen from the head's position and heading), a path to it from
// the player's own A*, the path extended on to the target manager's rest of the plan,
// handed to the movement manager (and to the render helper if set).
//
// Threads. In PlanningMode::Threaded a plan runs on a worker thread of this player, made at
// the first search and woken for each later one; the grid is told of its reads
// (Grid::beginConcurrentReads). At most one runs at a time: a tick that finds a search still
// running is lost. The worker reads
// only the head position taken when it started, the target manager, the A* and the grid
// (under its cell locks), and hands in its path through the movement manager's lock; it
// touches no engine object other than the render helper's locked path. A result is applied
// only if the plan was not replaced meanwhile, so a resetPlayer during a search discards
// that search's result, and the next search waits until the old one has ended: the A* is
// never shared by two searches. The destructor waits for a running search, so no search
// outlives its player; a player still alive when the process ends has its search waited
// for before the grid goes. A head whose cell lies outside the grid starts no search and keeps
// the previous plan.
//
// In PlanningMode::Inline the same plan runs inside the frame that starts it.
//
// The A* and the target manager are shared with nobody else in practice (one set per
// player, built by PlayerModelCreator); the grid is the process-wide one. The render helper
// is retained while set. Main thread only, except for the worker described above.
class AIPlayer : public PlayerModel {
public:
    AIPlayer(PlayerNumber number, Grid* sharedGrid, boost::shared_ptr<AStar> search,
             boost::shared_ptr<TargetManager> goals, float speed, float radius);
    ~AIPlayer() override;

    // Steering, the search rhythm, then the base's movement; nothing but the base's step
    // while not playing.
    void update(float seconds) override;
    // The base's reset, the plan back to the centre cell; a search still running is
    // discarded when it ends.
    void resetPlayer(const engine::Vec2& position) override;
    bool isCPUPlayer() override;

    virtual void setRenderHelder(AIRenderHelper* helper);
    // One plan (see above). Runs on the worker thread in the threaded mode.
    virtual void runAiPlayer();

    // Worker entry point: runAiPlayer of player.
    static void runActualAI(AIPlayer* player);

    // The mode new CPU players start in; Threaded unless changed. Set it before players
    // are made (main thread).
    static void setDefaultPlanningMode(PlanningMode mode);
    static PlanningMode defaultPlanningMode();
    // Takes effect at the next search start.
    void setPlanningMode(PlanningMode mode) { planningMode_ = mode; }
    PlanningMode getPlanningMode() const { return planningMode_; }

    MovementManager& getMovementManager() { return movementManager_; }
    bool isSearchRunning() const { return aiRunning_.load(std::memory_order_acquire); }
    // Blocks until no search of this player runs (main thread).
    void waitForSearch();
    // Blocks until no search of this player runs or the clock reaches deadline; answers
    // whether none runs (main thread).
    bool waitForSearchUntil(std::chrono::steady_clock::time_point deadline);
    // When the latest search started, and how many have started: what a caller needs to
    // know how long a real frame loop would have given the running one.
    std::chrono::steady_clock::time_point searchStartedAt() const { return searchStart_; }
    std::uint64_t searchesStarted() const { return searchCount_; }
    float getAiTimer() const { return aiTimer_; }

private:
    void startSearch();
    // The worker thread's loop: one search per request until the player goes.
    void serveSearches();

    Grid* grid_;
    boost::shared_ptr<AStar> aStar_;
    MovementManager movementManager_;
    boost::shared_ptr<TargetManager> targetManager_;
    engine::RefPtr<AIRenderHelper> renderHelper_;
    engine::Vec2 headPosition_;
    // The head's heading when the last search was started.
    engine::Vec2 headHeading_;
    float aiTimer_ = 0.25f;
    std::atomic<bool> aiRunning_{false};
    // Guards requests to the worker, its stop, and the end of a search.
    std::mutex searchEndLock_;
    std::condition_variable searchEnded_;
    std::condition_variable searchRequested_;
    bool requested_ = false;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point searchStart_;
    std::uint64_t searchCount_ = 0;

    // Written by the main thread only while no search runs, read by that search.
    std::uint64_t searchPlanVersion_ = 0;
    PlanningMode planningMode_;
    std::thread worker_;
};

}  // namespace zeltrix
