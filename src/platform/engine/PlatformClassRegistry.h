#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace engine {

// A value passed to or returned from a platform method. monostate is "void".
using PlatformValue = std::variant<std::monostate, bool, int, double, std::string>;

// Named platform classes with static methods, looked up by class path, method name and
// signature, as a native bridge to the platform's own language would look them up
// ("com/example/Bridge", "isReady", "()Z").
//
// A platform, or a test, registers the methods it provides; game code calls them and
// learns from the result whether the class and method existed. Registration and calls may
// come from any thread; a method runs on the caller's thread, outside the registry's lock,
// so it may itself call or register methods.
class PlatformClassRegistry {
public:
    using Method = std::function<PlatformValue(std::span<const PlatformValue> args)>;
    // Answers calls that match no registered method, for a platform whose classes are found
    // at call time (through a native bridge); nothing means the class or method is absent.
    using Fallback = std::function<std::optional<PlatformValue>(
        const std::string& classPath, const std::string& name, const std::string& signature,
        std::span<const PlatformValue> args)>;

    static PlatformClassRegistry& getInstance();

    // Replaces a method already registered under the same key.
    void registerStaticMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature, Method method);
    void unregisterClass(const std::string& classPath);
    // Replaces the fallback; an empty one removes it. Runs outside the lock, like a method.
    void setFallback(Fallback fallback);
    // Removes every method and the fallback.
    void clear();

    bool hasClass(const std::string& classPath) const;
    bool hasStaticMethod(const std::string& classPath, const std::string& name,
                         const std::string& signature) const;

    // The method's result, or nothing when the class or method is absent. hasClass and
    // hasStaticMethod see registered methods only, not what the fallback might answer.
    std::optional<PlatformValue> callStaticMethod(const std::string& classPath, const std::string& name,
                                                  const std::string& signature,
                                                  std::span<const PlatformValue> args = {}) const;

    // True when the method existed and was called.
    template <typename... Args>
    bool callStaticVoidMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature, Args&&... args) const {
        const PlatformValue values[] = {PlatformValue(), PlatformValue(std::forward<Args>(args))...};
        return callStaticMethod(classPath, name, signature, std::span(values).subspan(1)).has_value();
    }

    // The method's boolean result; false when the class or method is absent or the method
    // returned no boolean.
    template <typename... Args>
    bool callStaticBooleanMethod(const std::string& classPath, const std::string& name,
                                 const std::string& signature, Args&&... args) const {
        const PlatformValue values[] = {PlatformValue(), PlatformValue(std::forward<Args>(args))...};
        const auto result = callStaticMethod(classPath, name, signature, std::span(values).subspan(1));
        const bool* b = result ? std::get_if<bool>(&*result) : nullptr;
        return b != nullptr && *b;
    }

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    mutable std::mutex mutex_;
    std::map<Key, Method> methods_;
    Fallback fallback_;
};

}  // namespace engine
