/*
 * Carries ad requests out to the platform class and ad events back in. Requests are direct static
 * calls through the registry; events enter at the exported functions, pass through the singleton
 * and are queued for the main thread.
 */
#include "platform/VungleX.h"

#include "platform/engine/Director.h"
#include "platform/engine/PlatformClassRegistry.h"

namespace zeltrix {

namespace {

engine::PlatformClassRegistry& bridge() {
    return engine::PlatformClassRegistry::getInstance();
}

// Runs on the main thread: the delegate is read there, so one that went away between the
// platform's call and this frame is not called.
template <void (VungleXDelegate::*Call)()>
void forwardOnMainThread() {
    engine::Director* director = engine::Director::instanceIfExists();
    if (director == nullptr) {
        return;
    }
    director->performInMainThread([] {
        // The lambda captures nothing: the method is a template argument and the delegate is
        // looked up when it runs.
        if (VungleXDelegate* delegate = VungleX::sharedVungleX()->getDelegate()) {
            (delegate->*Call)();
        }
    });
}

}  // namespace

VungleX* VungleX::sharedVungleX() {
    // Initialisation of a local static is thread-safe, which matters because an event on the
    // platform's thread may be the first use.
    static VungleX* const instance = new VungleX;
    return instance;
}

bool VungleX::adIsAvailable() {
    return bridge().callStaticBooleanMethod(kBridgeClass, "adIsAvailable", "()Z");
}

void VungleX::playModalAd() {
    bridge().callStaticVoidMethod(kBridgeClass, "playModalAd", "()V");
}

void VungleX::updateVungleConsentStatus(bool consent) {
    // The signature must match the argument: Z is a boolean parameter, V a void result.
    bridge().callStaticVoidMethod(kBridgeClass, "updateVungleConsentStatus", "(Z)V", consent);
}

void VungleX::adStarted() {
    forwardOnMainThread<&VungleXDelegate::vungleViewWillAppear>();
}

void VungleX::adEnded() {
    forwardOnMainThread<&VungleXDelegate::vungleViewWillDisappear>();
}

}  // namespace zeltrix

extern "C" {

// The platform finds this function by its name, built from package, class and method, so renaming
// it breaks the link.
void Java_com_brondel_VungleX_VungleXBridge_onVungleAdStart(void*, void*) {
    zeltrix::VungleX::sharedVungleX()->adStarted();
}

void Java_com_brondel_VungleX_VungleXBridge_onVungleAdEnd(void*, void*) {
    zeltrix::VungleX::sharedVungleX()->adEnded();
}
}
