#pragma once

// The native side of the interstitial-ad bridge.
//
// The ad network lives in a platform class of static methods ("com/brondel/VungleX/
// VungleXBridge"), reached through engine::PlatformClassRegistry by class path, method
// name and signature; every call looks the method up again. Where no such class is
// registered (a desktop build) no ad is ever ready and the consent goes nowhere.
//
// The platform calls the two exported functions below when an ad starts and ends, on a
// thread of its own. They hand the news to the engine's main thread, where it reaches the
// delegate registered at that moment; with no delegate it is dropped.

#include "platform/VungleXDelegate.h"

namespace zeltrix {

class VungleX {
public:
    static constexpr const char* kBridgeClass = "com/brondel/VungleX/VungleXBridge";

    // Made on first use, never destroyed.
    static VungleX* sharedVungleX();

    // Main thread only. Not owned; none at first.
    void setDelegate(VungleXDelegate* delegate) { delegate_ = delegate; }
    VungleXDelegate* getDelegate() const { return delegate_; }

    // False when the bridge class or method is absent.
    bool adIsAvailable();
    void playModalAd();
    // true: personalised ads; false: random ads only.
    void updateVungleConsentStatus(bool consent);

    // Queue the delegate call on the main thread (from any thread). Nothing happens when
    // no director exists.
    void adStarted();
    void adEnded();

private:
    VungleX() = default;

    VungleXDelegate* delegate_ = nullptr;
};

}  // namespace zeltrix

// Called by the platform's bridge class. The arguments are the platform's native-interface
// environment and calling class; they are not used.
extern "C" {
void Java_com_brondel_VungleX_VungleXBridge_onVungleAdStart(void* env, void* callingClass);
void Java_com_brondel_VungleX_VungleXBridge_onVungleAdEnd(void* env, void* callingClass);
}
