#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Per-step updates and keyed timers of targets.
//
// Updates run in order of priority (lower first), equal priorities in order of scheduling;
// then timers run in order of scheduling. A target is retained while its callback runs, so
// a callback may remove its own target. Anything scheduled or unscheduled from inside a
// callback takes effect safely: removed entries are skipped at once and dropped after the
// pass, new entries first run in the next step. Paused targets keep their entries but are
// not called and their timers do not advance. Main thread only.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One update per target; scheduling again replaces callback and priority.
    void scheduleUpdate(Ref* target, int priority, Callback callback, bool paused);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    // Calls callback every interval seconds (0: every step), repeat + 1 times in all
    // (kRepeatForever: until unscheduled), the first call after delay + interval seconds.
    // The argument is the time since the previous call. Scheduling a key the target already
    // has replaces that timer.
    static constexpr unsigned kRepeatForever = ~0u;
    void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void scheduleOnce(Callback callback, Ref* target, float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;
    // The target's update and timers.
    void unscheduleAllForTarget(Ref* target);

    // A target's entries carry the paused state they were scheduled with until these change it.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    void update(float dt);

private:
    struct Entry;
    Entry* findTimer(const std::string& key, const Ref* target) const;
    Entry* findUpdate(const Ref* target) const;
    void purge();

    std::vector<std::unique_ptr<Entry>> updates_;
    std::vector<std::unique_ptr<Entry>> timers_;
    bool updating_ = false;
};

}  // namespace engine
