/*
 * Stores callables in a map keyed by class path, method name and signature, and answers calls from
 * it or else from one fallback. One mutex guards both the map and the fallback, and each public
 * operation takes it itself.
 */
#include "platform/engine/PlatformClassRegistry.h"

namespace engine {

PlatformClassRegistry& PlatformClassRegistry::getInstance() {
    static PlatformClassRegistry instance;
    return instance;
}

void PlatformClassRegistry::registerStaticMethod(const std::string& classPath, const std::string& name,
                                                 const std::string& signature, Method method) {
    std::lock_guard lock(mutex_);
    methods_[Key(classPath, name, signature)] = std::move(method);
}

void PlatformClassRegistry::unregisterClass(const std::string& classPath) {
    std::lock_guard lock(mutex_);
    // The path is only part of the key, so the whole map is scanned and every overload of the
    // class goes.
    std::erase_if(methods_, [&](const auto& entry) { return std::get<0>(entry.first) == classPath; });
}

void PlatformClassRegistry::setFallback(Fallback fallback) {
    std::lock_guard lock(mutex_);
    fallback_ = std::move(fallback);
}

void PlatformClassRegistry::clear() {
    std::lock_guard lock(mutex_);
    methods_.clear();
    fallback_ = nullptr;
}

bool PlatformClassRegistry::hasClass(const std::string& classPath) const {
    std::lock_guard lock(mutex_);
    // Keys sort by class path first, so a class's methods lie together and the first entry at or
    // after this probe settles the answer.
    auto it = methods_.lower_bound(Key(classPath, "", ""));
    return it != methods_.end() && std::get<0>(it->first) == classPath;
}

bool PlatformClassRegistry::hasStaticMethod(const std::string& classPath, const std::string& name,
                                            const std::string& signature) const {
    std::lock_guard lock(mutex_);
    return methods_.count(Key(classPath, name, signature)) != 0;
}

std::optional<PlatformValue> PlatformClassRegistry::callStaticMethod(
    const std::string& classPath, const std::string& name, const std::string& signature,
    std::span<const PlatformValue> args) const {
    Method method;
    Fallback fallback;
    {
        // The callable is copied under the lock and run after it is released. The mutex is not
        // recursive, so a method calling back into the registry would otherwise deadlock; the copy
        // also survives being unregistered meanwhile.
        std::lock_guard lock(mutex_);
        auto it = methods_.find(Key(classPath, name, signature));
        if (it != methods_.end() && it->second) {
            method = it->second;
        } else if (fallback_) {
            fallback = fallback_;
        } else {
            return std::nullopt;
        }
    }
    if (method) {
        return method(args);
    }
    return fallback(classPath, name, signature, args);
}

}  // namespace engine
