#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named events delivered synchronously inside the post, in order of registration.
//
// Observers are keyed by (target, name); a second registration of the same pair is
// ignored. The centre never retains a target: an observer must remove itself before it
// is destroyed. Changes made by a callback during a post are safe: an observer added
// during a post is first called by the next post, and one removed during a post (itself
// or any other) is not called again; the callback object being run stays alive until it
// returns.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();
    // Drops every observer of the shared instance (for tests and shutdown).
    static void resetInstance();

    void addObserver(Ref* target, Callback callback, const std::string& name);

    template <class T>
    void addObserver(T* target, void (T::*method)(Ref*), const std::string& name) {
        addObserver(
            static_cast<Ref*>(target), [target, method](Ref* object) { (target->*method)(object); }, name);
    }

    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    void removeAllObservers();

    bool hasObserver(Ref* target, const std::string& name) const;

    void postNotification(const std::string& name) { postNotification(name, nullptr); }
    void postNotification(const std::string& name, Ref* object);

private:
    struct Observer {
        Ref* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
