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
        std::lock_guard<std::mutex> guard(lock);
        players.insert(player);
    }
    void remove(AIPlayer* player) {
        std::lock_guard<std::mutex> guard(lock);
        players.erase(player);
    }
    ~LivePlayers() {
        std::lock_guard<std::mutex> guard(lock);
        for (AIPlayer* player : players) {
            player->waitForSearch();
        }
    }

private:
    std::mutex lock;
    std::set<AIPlayer*> players;
};

LivePlayers& livePlayers() {
    static LivePlayers registry;
    return registry;
}

}  // namespace

AIPlayer::AIPlayer(PlayerNumber number, Grid* sharedGrid, boost::shared_ptr<AStar> search,
                   boost::shared_ptr<TargetManager> goals, float speed, float radius)
    : PlayerModel(number, speed, radius),
      grid(sharedGrid),
      aStar(std::move(search)),
      movementManager(*this),
      targetManager(std::move(goals)),
      planningMode(defaultMode.load()) {
    Grid::sharedGrid();
    livePlayers().add(this);
}

AIPlayer::~AIPlayer() {
    livePlayers().remove(this);
    if (worker.joinable()) {
        {
            const std::lock_guard<std::mutex> guard(searchEndLock);
            stopping = true;
        }
        searchRequested.notify_one();
        worker.join();
    }
}

void AIPlayer::update(float seconds) {
    if (isPlaying() && !steeredFromOutside_) {
        movementManager.update(seconds);
        if (aiTimer > 0.0f) {
            aiTimer -= seconds;
        } else {
            aiTimer = kSearchInterval;
            if (!aiRunning.load(std::memory_order_acquire)) {
                startSearch();
            }
        }
    }
    PlayerModel::update(seconds);
}

void AIPlayer::resetPlayer(const engine::Vec2& position) {
    PlayerModel::resetPlayer(position);
    // A new plan version: a search started before this point cannot hand in its result.
    movementManager.resetMovementManager();
}

bool AIPlayer::isCPUPlayer() {
    return true;
}

void AIPlayer::setRenderHelder(AIRenderHelper* helper) {
    renderHelper = helper;
}

void AIPlayer::startSearch() {
    if (getCurve().isEmpty()) {
        return;
    }
    const Section& head = getCurve().getHead();
    headPosition = head.start();
    headHeading = head.start() - head.end();
    searchPlanVersion = movementManager.planVersion();
    ++searchCount;
    searchStart = std::chrono::steady_clock::now();
    aiRunning.store(true, std::memory_order_release);
    if (planningMode == PlanningMode::Inline) {
        runAiPlayer();
        return;
    }
    grid->beginConcurrentReads();
    if (!worker.joinable()) {
        // The grid handle keeps the process-wide grid alive should the process end while a
        // search still runs.
        worker = std::thread([this, keepGrid = Grid::sharedGrid()] {
            (void)keepGrid;
            serveSearches();
        });
    }
    {
        const std::lock_guard<std::mutex> guard(searchEndLock);
        requested = true;
    }
    searchRequested.notify_one();
}

void AIPlayer::serveSearches() {
    std::unique_lock<std::mutex> guard(searchEndLock);
    for (;;) {
        searchRequested.wait(guard, [this] { return requested || stopping; });
        if (stopping) {
            if (requested) {
                grid->endConcurrentReads();
            }
            return;
        }
        requested = false;
        guard.unlock();
        runActualAI(this);
        grid->endConcurrentReads();
        guard.lock();
    }
}

void AIPlayer::runActualAI(AIPlayer* player) {
    player->runAiPlayer();
}

void AIPlayer::runAiPlayer() {
    const FieldIndex start = grid->fastFindField(headPosition);
    if (Grid::inBounds(start)) {
        const FieldIndex goal = targetManager->nextGoal(headPosition, headHeading);
        std::vector<FieldIndex> path = (*aStar)(start, goal);
        const FieldIndex rest = targetManager->nextGoal();
        const std::vector<FieldIndex> onwards = (*aStar)(goal, rest);
        path.insert(path.end(), onwards.begin(), onwards.end());
        if (movementManager.setCurrentTargetPathIfVersion(path, searchPlanVersion) && renderHelper) {
            renderHelper->setPath(path);
        }
    }
    {
        const std::lock_guard<std::mutex> guard(searchEndLock);
        aiRunning.store(false, std::memory_order_release);
    }
    searchEnded.notify_all();
}

bool AIPlayer::waitForSearchUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock<std::mutex> guard(searchEndLock);
    return searchEnded.wait_until(guard, deadline,
                                  [this] { return !aiRunning.load(std::memory_order_acquire); });
}

void AIPlayer::waitForSearch() {
    std::unique_lock<std::mutex> guard(searchEndLock);
    searchEnded.wait(guard, [this] { return !aiRunning.load(std::memory_order_acquire); });
}

void AIPlayer::setDefaultPlanningMode(PlanningMode mode) {
    defaultMode.store(mode);
}

PlanningMode AIPlayer::defaultPlanningMode() {
    return defaultMode.load();
}

}  // namespace zeltrix
