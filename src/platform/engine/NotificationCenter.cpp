/*
 * Keeps one list of observers and calls those whose name matches a posted notification. Each entry
 * is shared between the list and the snapshot of a running post, and its removed flag tells that
 * post about removals made meanwhile. The list has no lock, so callers on several threads must
 * serialise their calls.
 */
#include "platform/engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter instance;
    return &instance;
}

void NotificationCenter::resetInstance() {
    // The instance is emptied, not replaced, so pointers to it stay valid.
    getInstance()->removeAllObservers();
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name) {
    // An empty callback would throw when called. For a duplicate pair, the first callback stays in
    // place.
    if (!callback || hasObserver(target, name)) {
        return;
    }
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& o) {
        if (o->target == target && o->name == name) {
            o->removed = true;
            return true;
        }
        return false;
    });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& o) {
        if (o->target == target) {
            o->removed = true;
            return true;
        }
        return false;
    });
}

void NotificationCenter::removeAllObservers() {
    for (const auto& o : observers_) {
        // Clearing the list alone would not stop a post that already holds these entries.
        o->removed = true;
    }
    observers_.clear();
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(), [&](const std::shared_ptr<Observer>& o) {
        return o->target == target && o->name == name;
    });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // The snapshot keeps each callback alive while it runs, even when it removes itself.
    std::vector<std::shared_ptr<Observer>> receivers;
    for (const auto& o : observers_) {
        if (o->name == name) {
            receivers.push_back(o);
        }
    }
    for (const auto& o : receivers) {
        // Checked just before the call, since an earlier receiver may have removed this one.
        if (!o->removed) {
            o->callback(object);
        }
    }
}

}  // namespace engine
