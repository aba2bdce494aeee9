/*
 * Runs callbacks for targets once per frame or on timers, driven by update. Each pass calls the
 * per-frame entries in rising priority and then the timers in the order they were added. Callbacks
 * may schedule and unschedule freely, because during a pass entries are only appended or marked
 * dead; purge removes and sorts them afterwards. One live entry exists per target for updates, and
 * one per target and key for timers, as scheduling again replaces the old one.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/Ref.h"
#include "platform/engine/RefPtr.h"

namespace engine {

struct Scheduler::Entry {
    // Not retained by the entry: a target has to be unscheduled before it is deleted, or the next
    // pass would use a dangling pointer.
    Ref* target = nullptr;
    std::string key;
    int priority = 0;
    Callback callback;
    float interval = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    unsigned repeat = 0;
    unsigned calls = 0;
    bool paused = false;
    bool dead = false;
    bool fresh = false;  // added during the running pass
};

// Defined here because destroying the entry pointers needs the complete Entry type.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Entry* Scheduler::findUpdate(const Ref* target) const {
    for (auto& e : updates_) {
        if (!e->dead && e->target == target) {
            return e.get();
        }
    }
    return nullptr;
}

Scheduler::Entry* Scheduler::findTimer(const std::string& key, const Ref* target) const {
    for (auto& e : timers_) {
        if (!e->dead && e->target == target && e->key == key) {
            return e.get();
        }
    }
    return nullptr;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, Callback callback, bool paused) {
    if (Entry* old = findUpdate(target)) {
        old->dead = true;
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->priority = priority;
    entry->callback = std::move(callback);
    entry->paused = paused;
    // An entry added by a callback waits for the next pass, even if its place in the list is still
    // ahead.
    entry->fresh = updating_;
    updates_.push_back(std::move(entry));
    if (!updating_) {
        purge();
    }
}

void Scheduler::unscheduleUpdate(Ref* target) {
    if (Entry* e = findUpdate(target)) {
        e->dead = true;
    }
    // Erasing during a pass would shift the entries under the index loops in update, so there the
    // mark has to do until the pass ends.
    if (!updating_) {
        purge();
    }
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    return findUpdate(target) != nullptr;
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (Entry* old = findTimer(key, target)) {
        // No purge follows here; the dead entry is skipped by lookups and passes until the next
        // one removes it.
        old->dead = true;
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->key = key;
    entry->callback = std::move(callback);
    entry->interval = std::max(0.0f, interval);
    entry->delay = std::max(0.0f, delay);
    entry->repeat = repeat;
    entry->paused = paused;
    entry->fresh = updating_;
    timers_.push_back(std::move(entry));
}

void Scheduler::scheduleOnce(Callback callback, Ref* target, float delay, bool paused,
                             const std::string& key) {
    // A repeat of 0 means one call, and with interval 0 it comes after the delay alone.
    schedule(std::move(callback), target, 0.0f, 0, delay, paused, key);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (Entry* e = findTimer(key, target)) {
        e->dead = true;
    }
    if (!updating_) {
        purge();
    }
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    for (auto& e : updates_) {
        if (e->target == target) {
            e->dead = true;
        }
    }
    for (auto& e : timers_) {
        if (e->target == target) {
            e->dead = true;
        }
    }
    if (!updating_) {
        purge();
    }
}

void Scheduler::pauseTarget(Ref* target) {
    for (auto& e : updates_) {
        if (e->target == target) {
            e->paused = true;
        }
    }
    for (auto& e : timers_) {
        // A paused timer keeps its elapsed time and goes on from there when resumed.
        if (e->target == target) {
            e->paused = true;
        }
    }
}

void Scheduler::resumeTarget(Ref* target) {
    for (auto& e : updates_) {
        if (e->target == target) {
            e->paused = false;
        }
    }
    for (auto& e : timers_) {
        if (e->target == target) {
            e->paused = false;
        }
    }
}

// The update entry answers first, then the first live timer; a target with no live entry counts as
// not paused.
bool Scheduler::isTargetPaused(const Ref* target) const {
    for (auto& e : updates_) {
        if (!e->dead && e->target == target) {
            return e->paused;
        }
    }
    for (auto& e : timers_) {
        if (!e->dead && e->target == target) {
            return e->paused;
        }
    }
    return false;
}

void Scheduler::update(float dt) {
    // Nested updates (a callback stepping the scheduler) are refused.
    if (updating_) {
        return;
    }
    updating_ = true;
    // Entries are only appended or flagged during the pass, so indices stay valid; the
    // pass reads each entry through the vector every time because insertions may move it.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Entry* e = updates_[i].get();
        if (e->dead || e->paused || e->fresh) {
            continue;
        }
        // Keeps the target alive if the callback drops the last other reference to it.
        RefPtr<Ref> keep(e->target);
        Callback callback = e->callback;  // the entry may be replaced inside the call
        callback(dt);
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Entry* e = timers_[i].get();
        if (e->dead || e->paused || e->fresh) {
            continue;
        }
        e->elapsed += dt;
        // The delay comes on top of the first interval: delay 2 and interval 1 give calls at 3, 4
        // and 5 seconds.
        const float due = e->calls == 0 ? e->delay + e->interval : e->interval;
        // The tolerance absorbs float drift of summed steps (60 × 1/60 s reaching 1 s).
        if (e->elapsed + 1e-5f < due) {
            continue;
        }
        const float since = e->elapsed;
        // Time past the due point is not carried over, and a timer fires at most once per pass:
        // interval 1 with steps of 0.7 fires at 1.4, and the callback receives 1.4.
        e->elapsed = 0.0f;
        ++e->calls;
        // The repeat count leaves out the first call, so a repeat of 2 ends after the third.
        const bool last = e->repeat != kRepeatForever && e->calls > e->repeat;
        if (last) {
            // Marked before the call so that the callback can schedule the same key again without
            // its new entry being affected.
            e->dead = true;
        }
        RefPtr<Ref> keep(e->target);
        Callback callback = e->callback;
        callback(since);
    }
    updating_ = false;
    purge();
}

// Must not run during a pass. It also clears the fresh marks, which lets new entries take part in
// the next one.
void Scheduler::purge() {
    auto dead = [](const std::unique_ptr<Entry>& e) { return e->dead; };
    std::erase_if(updates_, dead);
    std::erase_if(timers_, dead);
    // Stable: equal priorities stay in order of scheduling.
    std::stable_sort(updates_.begin(), updates_.end(),
                     [](const std::unique_ptr<Entry>& x, const std::unique_ptr<Entry>& y) {
                         return x->priority < y->priority;
                     });
    for (auto& e : updates_) {
        e->fresh = false;
    }
    for (auto& e : timers_) {
        e->fresh = false;
    }
}

}  // namespace engine
