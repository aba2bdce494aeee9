/*
 * Drives the ad bridge in both directions with no Java behind it. Calls out go through the shared
 * VungleX object to lambdas that registerStandIn puts in the PlatformClassRegistry, where they
 * count plays and record consents. Calls in start at the exported Java_ functions, mostly on a
 * second thread, and reach the delegate when the director steps a frame on the test's own thread.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/VungleX.h"
#include "platform/bridge/RecordingVungleXDelegate.h"
#include "platform/engine/Director.h"
#include "platform/engine/PlatformClassRegistry.h"
#include "support/HeadlessEngine.h"

namespace zeltrix {
namespace {

using engine::PlatformClassRegistry;
using engine::PlatformValue;

using RecordingDelegate = RecordingVungleXDelegate;

class VungleXTest : public ::testing::Test {
protected:
    void SetUp() override { VungleX::sharedVungleX()->setDelegate(nullptr); }
    void TearDown() override {
        // The delegates are locals of the test bodies and already destroyed here, so the shared
        // object must let go of them first.
        VungleX::sharedVungleX()->setDelegate(nullptr);
        engine::test::resetEngineSingletons();
    }

    // A stand-in bridge class: answers `ready`, counts plays and records consents.
    void registerStandIn(bool ready) {
        auto& registry = PlatformClassRegistry::getInstance();
        registry.registerStaticMethod(VungleX::kBridgeClass, "adIsAvailable", "()Z",
                                      [ready](auto) { return PlatformValue(ready); });
        registry.registerStaticMethod(VungleX::kBridgeClass, "playModalAd", "()V", [this](auto) {
            ++plays_;
            return PlatformValue();
        });
        registry.registerStaticMethod(VungleX::kBridgeClass, "updateVungleConsentStatus", "(Z)V",
                                      [this](std::span<const PlatformValue> args) {
                                          // The size is checked before args[0] is read, so a call
                                          // with no argument is recorded as false instead of
                                          // reading past the span.
                                          consents_.push_back(args.size() == 1 && std::get<bool>(args[0]));
                                          return PlatformValue();
                                      });
    }

    // Start comes before end, and the join means both calls have returned before the test looks:
    // what is still undelivered waits for a frame, not for the thread.
    static void fireFromPlatformThread() {
        std::thread platform([] {
            Java_com_brondel_VungleX_VungleXBridge_onVungleAdStart(nullptr, nullptr);
            Java_com_brondel_VungleX_VungleXBridge_onVungleAdEnd(nullptr, nullptr);
        });
        platform.join();
    }

    engine::test::HeadlessEngine harness_{{.backend = false}};
    // Taken from harness_, so it must stay declared after it: members are initialised in
    // declaration order.
    engine::Director* director_ = harness_.director();
    int plays_ = 0;
    std::vector<bool> consents_;
};

TEST_F(VungleXTest, WithoutTheBridgeClassNoAdIsReadyAndCallsDoNothing) {
    VungleX* vungle = VungleX::sharedVungleX();
    EXPECT_FALSE(vungle->adIsAvailable());
    vungle->playModalAd();
    vungle->updateVungleConsentStatus(true);
    EXPECT_EQ(plays_, 0);
}

TEST_F(VungleXTest, CallsReachTheBridgeByNameAndSignature) {
    VungleX* vungle = VungleX::sharedVungleX();
    registerStandIn(true);
    EXPECT_TRUE(vungle->adIsAvailable());
    vungle->playModalAd();
    vungle->updateVungleConsentStatus(true);
    vungle->updateVungleConsentStatus(false);
    EXPECT_EQ(plays_, 1);
    EXPECT_EQ(consents_, (std::vector<bool>{true, false}));

    // Looked up on every call: a class that goes away takes its answers with it.
    PlatformClassRegistry::getInstance().unregisterClass(VungleX::kBridgeClass);
    EXPECT_FALSE(vungle->adIsAvailable());
}

TEST_F(VungleXTest, AMethodWithAnotherSignatureIsNotCalled) {
    PlatformClassRegistry::getInstance().registerStaticMethod(VungleX::kBridgeClass, "adIsAvailable", "()I",
                                                              [](auto) { return PlatformValue(true); });
    EXPECT_FALSE(VungleX::sharedVungleX()->adIsAvailable());
}

TEST_F(VungleXTest, CallbacksFromThePlatformThreadReachTheDelegateOnTheMainThreadInOrder) {
    RecordingDelegate delegate;
    VungleX::sharedVungleX()->setDelegate(&delegate);
    fireFromPlatformThread();
    EXPECT_TRUE(delegate.calls.empty()) << "delivered before the main thread ran its queue";

    director_->stepFrame(1.0f / 60.0f);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"appear", "disappear"}));
    for (std::thread::id id : delegate.threads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
}

TEST_F(VungleXTest, CallbacksWithoutADelegateAreDropped) {
    RecordingDelegate delegate;
    fireFromPlatformThread();
    director_->stepFrame(1.0f / 60.0f);
    // The frame above ran with no delegate. Setting one now and stepping again shows that the news
    // was dropped, not kept for a later delegate.
    VungleX::sharedVungleX()->setDelegate(&delegate);
    director_->stepFrame(1.0f / 60.0f);
    EXPECT_TRUE(delegate.calls.empty());

    // A delegate that leaves before the main thread gets to the news hears nothing either.
    fireFromPlatformThread();
    VungleX::sharedVungleX()->setDelegate(nullptr);
    director_->stepFrame(1.0f / 60.0f);
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(VungleXTest, CallbacksWithoutADirectorAreDropped) {
    engine::Director::resetInstance();
    // There is no director to queue on, and the call must not make one; instanceIfExists can tell,
    // as it creates none itself.
    Java_com_brondel_VungleX_VungleXBridge_onVungleAdEnd(nullptr, nullptr);
    EXPECT_EQ(engine::Director::instanceIfExists(), nullptr);
    director_ = engine::Director::getInstance();
}

}  // namespace
}  // namespace zeltrix
