#pragma once

// The Java side of engine::PlatformClassRegistry on Android.
//
// Once installed, every registry call that matches no registered method goes to Java: the
// class is found by its slash-separated path, the static method by name and signature, and
// it is called with the registry's values. Nothing is cached; each call looks both up again
// and releases every local reference it made, so calls from long-lived native threads do not
// fill the thread's local reference table.
//
// Signatures may use boolean (Z), int (I), double (D) and java.lang.String parameters, and
// return void (V) or one of those; a null String comes back empty. A call answers nothing (the registry's
// "absent") when the class or method is missing, the signature uses another type, the arguments do not match
// the signature, or the method throws; a Java exception is cleared before returning, never
// left pending for the caller.
//
// Threads: the calling thread's JNIEnv is taken from the JavaVM; a thread the VM does not
// know yet is attached on its first call and detached when it ends. Classes are found with
// FindClass, which on Android sees the application's classes only on threads that Java
// started (the engine's main thread is one); on a thread attached here it sees the system's.

#include <jni.h>

#include <optional>
#include <span>
#include <string>

#include "platform/engine/PlatformClassRegistry.h"

namespace engine {

class JniPlatformBridge {
public:
    // vm is not owned; it must outlive the bridge and every thread the bridge attached.
    explicit JniPlatformBridge(JavaVM* vm) : vm_(vm) {}

    // Makes registry forward unmatched calls to Java through vm, replacing any earlier
    // fallback. Registered methods still answer first.
    static void install(JavaVM* vm, PlatformClassRegistry& registry = PlatformClassRegistry::getInstance());

    std::optional<PlatformValue> callStaticMethod(const std::string& classPath, const std::string& name,
                                                  const std::string& signature,
                                                  std::span<const PlatformValue> args) const;

    // Binds native methods of a Java class to functions of this process (JNI RegisterNatives),
    // for hosts that do not find exported symbols by name. False, with no exception pending,
    // when the class or one of the methods is missing.
    bool registerNatives(const std::string& classPath, std::span<const JNINativeMethod> methods) const;

    // The calling thread's environment, attaching the thread if needed; null when there is no
    // VM or attaching fails.
    JNIEnv* environment() const;

private:
    JavaVM* vm_;
};

}  // namespace engine
