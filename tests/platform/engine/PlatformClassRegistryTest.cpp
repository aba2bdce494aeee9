/*
 * Checks a registry that maps a class name, method name and signature to a C++ function and calls
 * it by those three strings. Each test builds its own registry, registers lambdas and calls them
 * through the boolean or the void entry point. A void call returns whether a method was found,
 * while a boolean call returns the method's own result, with false also standing for a missing
 * method or a result of another type. The last two tests cover use from several threads and calls
 * made from within a registered method.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/engine/PlatformClassRegistry.h"

using engine::PlatformClassRegistry;
using engine::PlatformValue;

namespace {
constexpr const char* kBridge = "com/brondel/VungleX/VungleXBridge";
}

TEST(PlatformClassRegistry, AbsentClassOrMethodReportsFailure) {
    PlatformClassRegistry registry;
    EXPECT_FALSE(registry.callStaticBooleanMethod(kBridge, "adIsAvailable", "()Z"));
    // For a void method the return value is the sole sign that nothing was called.
    EXPECT_FALSE(registry.callStaticVoidMethod(kBridge, "playModalAd", "()V"));

    registry.registerStaticMethod(kBridge, "adIsAvailable", "()Z",
                                  [](std::span<const PlatformValue>) { return PlatformValue(true); });
    EXPECT_TRUE(registry.hasClass(kBridge));
    // Class names match as a whole; a leading part of a registered path is not a class.
    EXPECT_FALSE(registry.hasClass("com/brondel/VungleX"));
    EXPECT_TRUE(registry.callStaticBooleanMethod(kBridge, "adIsAvailable", "()Z"));
    EXPECT_FALSE(registry.callStaticBooleanMethod(kBridge, "adIsAvailable", "()V")) << "other signature";
    EXPECT_FALSE(registry.callStaticVoidMethod(kBridge, "playModalAd", "()V")) << "other method";

    registry.unregisterClass(kBridge);
    EXPECT_FALSE(registry.callStaticBooleanMethod(kBridge, "adIsAvailable", "()Z"));
}

TEST(PlatformClassRegistry, ArgumentsAndResultsPassThrough) {
    PlatformClassRegistry registry;
    std::vector<PlatformValue> received;
    registry.registerStaticMethod(kBridge, "updateVungleConsentStatus", "(Z)V",
                                  [&](std::span<const PlatformValue> args) {
                                      // The span is copied into the vector because it is merely a
                                      // view of the arguments, and the checks run after the call
                                      // has returned.
                                      received.assign(args.begin(), args.end());
                                      return PlatformValue();
                                  });
    registry.registerStaticMethod(kBridge, "notABoolean", "()Z",
                                  [](std::span<const PlatformValue>) { return PlatformValue(1); });

    EXPECT_TRUE(registry.callStaticVoidMethod(kBridge, "updateVungleConsentStatus", "(Z)V", false));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], PlatformValue(false));
    // The method is found and returns the integer 1, but an integer is not converted to a boolean,
    // so the caller gets false.
    EXPECT_FALSE(registry.callStaticBooleanMethod(kBridge, "notABoolean", "()Z"));
}

TEST(PlatformClassRegistry, RegistrationAndCallsFromManyThreads) {
    PlatformClassRegistry registry;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value since the loop goes on changing it. Each thread thus has a method
        // name of its own, and no other thread can replace the method between its registration and
        // its call.
        threads.emplace_back([&, t] {
            const std::string name = "m" + std::to_string(t);
            for (int i = 0; i < 200; ++i) {
                // From the second round on this replaces the thread's earlier method. If old ones
                // stayed and were called too, the total would exceed 4 * 200 = 800.
                registry.registerStaticMethod(kBridge, name, "()V", [&](std::span<const PlatformValue>) {
                    ++calls;
                    return PlatformValue();
                });
                EXPECT_TRUE(registry.callStaticVoidMethod(kBridge, name, "()V"));
            }
        });
    }
    // Joining comes before the count is read, and a std::thread destroyed while still joinable
    // would end the program.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(calls.load(), 800);
}

TEST(PlatformClassRegistry, MethodMayCallTheRegistryItself) {
    PlatformClassRegistry registry;
    registry.registerStaticMethod(kBridge, "inner", "()Z",
                                  [](std::span<const PlatformValue>) { return PlatformValue(true); });
    registry.registerStaticMethod(kBridge, "outer", "()Z", [&](std::span<const PlatformValue>) {
        // The nested call enters the registry while "outer" is still running. A plain mutex held
        // during the call would block here for good.
        return PlatformValue(registry.callStaticBooleanMethod(kBridge, "inner", "()Z"));
    });
    EXPECT_TRUE(registry.callStaticBooleanMethod(kBridge, "outer", "()Z"));
}
