#pragma once

namespace zeltrix {

// What the ad bridge tells its delegate. Both calls arrive on the engine's main thread.
class VungleXDelegate {
public:
    virtual ~VungleXDelegate() = default;
    // The ad has ended; the game may go on.
    virtual void vungleViewWillDisappear() = 0;
    // An ad is about to cover the screen.
    virtual void vungleViewWillAppear() = 0;
};

}  // namespace zeltrix
