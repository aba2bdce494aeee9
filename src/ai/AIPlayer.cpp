/*
 * Plans a CPU player's way in a repeating cycle: the frame update counts down a timer, records the
 * head's position, heading and plan version, and then searches on the spot or wakes a worker
 * thread. The search joins two A* paths and offers them to the movement manager under the recorded
 * version. aiRunning_ ties the threads together: update() starts a search only while it is false,
 * and the search itself clears it.
 */
#include "ai/AIPlayer.h"

#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "ai/AIRenderHelper.h"
#include "model/Curve.h"
#include "model/Section.h"

namespace zeltrix {

namespace {

constexpr float kSearchInterval = 0.25f;

std::atomic<PlanningMode> defaultMode{PlanningMode::Threaded};

// The CPU players alive in the process. Should the process end with some of them never
// destroyed, the registry's destructor waits for their searches while the grid is still
// there: it is made on the first player's construction, after the grid, so it is torn down
// before it.
class LivePlayers {
public:
    void add(AIPlayer* player) {
        std::lock_guard<std::mutex> guard(lock_);
        players_.insert(player);
    }
    void remove(AIPlayer* player) {
        std::lock_guard<std::mutex> guard(lock_);
        players_.erase(player);
    }
    ~LivePlayers() {
        std::lock_guard<std::mutex> guard(lock_);
        for (AIPlayer* player : players_) {
            player->waitForSearch();
        }
    }

private:
    std::mutex lock_;
    std::set<AIPlayer*> players_;
};

LivePlayers& livePlayers() {
    static LivePlayers registry;
    return registry;
}

}  // namespace

AIPlayer::AIPlayer(PlayerNumber number, Grid* sharedGrid, boost::shared_ptr<AStar> search,
                   boost::shared_ptr<TargetManager> goals, float speed, float radius)
    : PlayerModel(number, speed, radius),
      grid_(sharedGrid),
      aStar_(std::move(search)),
      movementManager_(*this),
      targetManager_(std::move(goals)),
      planningMode_(defaultMode.load()) {
    Grid::sharedGrid();
    livePlayers().add(this);
}

AIPlayer::~AIPlayer() {
    livePlayers().remove(this);
    if (worker_.joinable()) {
        {
            const std::lock_guard<std::mutex> guard(searchEndLock_);
            stopping_ = true;
        }
        searchRequested_.notify_one();
        worker_.join();
    }
}

void AIPlayer::update(float seconds) {
    if (isPlaying()) {
        movementManager_.update(seconds);
        if (aiTimer_ > 0.0f) {
            aiTimer_ -= seconds;
        } else {
            // The overshoot is not carried over and this frame counts nothing down, so the real
            // interval is longer: with frames of 0.1 s a search comes up every fourth frame, 0.4 s
            // apart.
            aiTimer_ = kSearchInterval;
            if (!aiRunning_.load(std::memory_order_acquire)) {
                startSearch();
            }
        }
    }
    PlayerModel::update(seconds);
}

void AIPlayer::resetPlayer(const engine::Vec2& position) {
    PlayerModel::resetPlayer(position);
    // A new plan version: a search started before this point cannot hand in its result.
    movementManager_.resetMovementManager();
}

bool AIPlayer::isCPUPlayer() {
    return true;
}

void AIPlayer::setRenderHelder(AIRenderHelper* helper) {
    renderHelper_ = helper;
}

void AIPlayer::startSearch() {
    if (getCurve().isEmpty()) {
        return;
    }
    const Section& head = getCurve().getHead();
    headPosition_ = head.start();
    headHeading_ = head.start() - head.end();
    searchPlanVersion_ = movementManager_.planVersion();
    ++searchCount_;
    searchStart_ = std::chrono::steady_clock::now();
    // Set before the worker can be woken: stored later, it could overwrite the false of a search
    // already finished, and no further search would start.
    aiRunning_.store(true, std::memory_order_release);
    if (planningMode_ == PlanningMode::Inline) {
        runAiPlayer();
        return;
    }
    // Matched by one endConcurrentReads in serveSearches, which runs after the search has cleared
    // aiRunning_, so the next search's call here may come before it.
    grid_->beginConcurrentReads();
    if (!worker_.joinable()) {
        // The grid handle keeps the process-wide grid alive should the process end while a
        // search still runs.
        worker_ = std::thread([this, keepGrid = Grid::sharedGrid()] {
            (void)keepGrid;
            serveSearches();
        });
    }
    {
        const std::lock_guard<std::mutex> guard(searchEndLock_);
        requested_ = true;
    }
    searchRequested_.notify_one();
}

// The lock is held while the flags are looked at and dropped for the search, because runAiPlayer
// takes the same non-recursive mutex at its end. requested_ keeps a wake-up that comes before the
// wait.
void AIPlayer::serveSearches() {
    std::unique_lock<std::mutex> guard(searchEndLock_);
    for (;;) {
        searchRequested_.wait(guard, [this] { return requested_ || stopping_; });
        if (stopping_) {
            if (requested_) {
                grid_->endConcurrentReads();
            }
            return;
        }
        requested_ = false;
        guard.unlock();
        runActualAI(this);
        grid_->endConcurrentReads();
        guard.lock();
    }
}

void AIPlayer::runActualAI(AIPlayer* player) {
    player->runAiPlayer();
}

void AIPlayer::runAiPlayer() {
    const FieldIndex start = grid_->fastFindField(headPosition_);
    if (Grid::inBounds(start)) {
        const FieldIndex goal = targetManager_->nextGoal(headPosition_, headHeading_);
        std::vector<FieldIndex> path = (*aStar_)(start, goal);
        const FieldIndex rest = targetManager_->nextGoal();
        const std::vector<FieldIndex> onwards = (*aStar_)(goal, rest);
        // Each leg has been through tailorPath: a second leg of eight cells adds only its last
        // five, while one of four is added whole and puts goal in the path twice.
        path.insert(path.end(), onwards.begin(), onwards.end());
        if (movementManager_.setCurrentTargetPathIfVersion(path, searchPlanVersion_) && renderHelper_) {
            renderHelper_->setPath(path);
        }
    }
    {
        // The flag is atomic, yet the lock is needed: without it the change and the notify could
        // fall between a waiter's test and its sleep, and the waiter would miss them.
        const std::lock_guard<std::mutex> guard(searchEndLock_);
        aiRunning_.store(false, std::memory_order_release);
    }
    searchEnded_.notify_all();
}

bool AIPlayer::waitForSearchUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock<std::mutex> guard(searchEndLock_);
    // Answers with the condition's last value, so a search that ends just at the deadline still
    // counts as ended.
    return searchEnded_.wait_until(guard, deadline,
                                   [this] { return !aiRunning_.load(std::memory_order_acquire); });
}

void AIPlayer::waitForSearch() {
    std::unique_lock<std::mutex> guard(searchEndLock_);
    searchEnded_.wait(guard, [this] { return !aiRunning_.load(std::memory_order_acquire); });
}

void AIPlayer::setDefaultPlanningMode(PlanningMode mode) {
    defaultMode.store(mode);
}

PlanningMode AIPlayer::defaultPlanningMode() {
    return defaultMode.load();
}

}  // namespace zeltrix
