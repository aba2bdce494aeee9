/*
 * Lets a test decide how long a search lasts. gatedPlayer() builds a player whose goal choice
 * reports its entry in a shared Counters block and then waits; stepUntilSearching() runs frames
 * until a search starts, waitUntilEntered() confirms that it has reached the gate, and openGate()
 * releases it. The helpers that read or change the counters take the block's lock, since searches
 * may run on worker threads.
 */
#pragma once

#include <atomic>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "GridTestSupport.h"
#include "ai/AIPlayer.h"
#include "ai/AStar.h"
#include "ai/SimpleCostCalculation.h"
#include "ai/SimplePrediction.h"
#include "ai/TargetManager.h"
#include "platform/engine/NotificationCenter.h"

namespace zeltrix::test {

constexpr float kFrame = 1.0f / 60.0f;

// A goal chooser whose head-position goal blocks until opened (or a safety timeout), so a
// test can hold a search while it runs. Counters live in a shared block so that they can be
// read after the player, and with it this object, has gone.
class GatedTargetManager : public TargetManager {
public:
    struct Counters {
        std::mutex lock;
        std::condition_variable changed;
        bool open = false;
        int entered = 0;
        int finished = 0;
    };

    GatedTargetManager(Grid* cells, boost::shared_ptr<Counters> shared, bool startOpen = false)
        : TargetManager(cells), counters(std::move(shared)) {
        // The gate belongs to the shared block, so each new manager on the same counters sets it
        // again. Build all the players before calling openGate().
        counters->open = startOpen;
    }

    FieldIndex nextGoal(const engine::Vec2& headPosition) override {
        std::unique_lock<std::mutex> guard(counters->lock);
        ++counters->entered;
        counters->changed.notify_all();
        // The wait gives up the lock, so openGate() can take it. The predicate lets an open gate
        // through at once and ignores stray wake-ups; after 10 s the search goes on regardless, so
        // a failed test cannot hang.
        counters->changed.wait_for(guard, std::chrono::seconds(10), [this] { return counters->open; });
        // The real goal choice runs without the lock, so other searches and the test can use the
        // counters meanwhile.
        guard.unlock();
        const FieldIndex goal = TargetManager::nextGoal(headPosition);
        guard.lock();
        ++counters->finished;
        counters->changed.notify_all();
        return goal;
    }

    boost::shared_ptr<Counters> counters;
};

inline void openGate(GatedTargetManager::Counters& counters) {
    std::lock_guard<std::mutex> guard(counters.lock);
    counters.open = true;
    // Several searches may be waiting at the same gate, so all of them are woken.
    counters.changed.notify_all();
}

inline bool waitUntilEntered(GatedTargetManager::Counters& counters, int times) {
    std::unique_lock<std::mutex> guard(counters.lock);
    // The entry count never goes back, so times is the total since the block was made, not the
    // number of new entries. The result is false if it is not reached within 10 s.
    return counters.changed.wait_for(guard, std::chrono::seconds(10),
                                     [&] { return counters.entered >= times; });
}

inline int enteredCount(GatedTargetManager::Counters& counters) {
    std::lock_guard<std::mutex> guard(counters.lock);
    return counters.entered;
}

inline int finishedCount(GatedTargetManager::Counters& counters) {
    std::lock_guard<std::mutex> guard(counters.lock);
    return counters.finished;
}

inline boost::shared_ptr<AStar> searchOn(Grid* grid) {
    return boost::make_shared<AStar>(boost::make_shared<SimplePrediction>(grid),
                                     boost::make_shared<SimpleCostCalculation>(grid), grid);
}

// The shared grid on a fresh 480 x 320 window.
class AIPlayerTest : public GridTest {
protected:
    boost::shared_ptr<AIPlayer> gatedPlayer(const boost::shared_ptr<GatedTargetManager::Counters>& counters,
                                            PlanningMode mode, bool startOpen = false) {
        auto player = boost::make_shared<AIPlayer>(
            PLAYER_ONE, grid_, searchOn(grid_),
            boost::make_shared<GatedTargetManager>(grid_, counters, startOpen), 36.0f, 10.0f);
        player->setPlanningMode(mode);
        return player;
    }

    // Frames until the player has started a search, at most limit.
    static int stepUntilSearching(AIPlayer& player, int limit = 40) {
        for (int frame = 1; frame <= limit; ++frame) {
            player.update(kFrame);
            if (player.isSearchRunning()) {
                return frame;
            }
        }
        // Frames count from 1, so callers can check for a result above zero.
        return -1;
    }

    // The two starts mirror each other through the window's centre (240, 160): one lies 120 left
    // and 40 below it, the other 120 right and 40 above.
    const engine::Vec2 startLeft_{120.0f, 120.0f};
    const engine::Vec2 startRight_{360.0f, 200.0f};
};

}  // namespace zeltrix::test
