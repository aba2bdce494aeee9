#pragma once

#include <memory>
#include <string>

#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/PlatformClassRegistry.h"
#include "platform/engine/UserDefault.h"
#include "support/TempDir.h"

namespace engine::test {

// Every process-wide object of the engine back to its first state. The director goes
// first: its scenes let go of textures, observers and sounds on the way out, so the services
// they unregister from must still be there.
inline void resetEngineSingletons() {
    Director::resetInstance();
    NotificationCenter::resetInstance();
    AudioEngine::destroyInstance();
    UserDefault::destroyInstance();
    FileUtils::destroyInstance();
    PlatformClassRegistry::getInstance().clear();
}

// The engine of one test case: every singleton reset, a fresh temporary folder, a headless
// backend whose preferences folder it is, and the director drawing to that backend. All of
// it is reset again when the case ends. A fixture holds it as its first member, so that it
// outlives whatever the case gives the engine (an audio device, a delegate).
class HeadlessEngine {
public:
    struct Window {
        Size pixels{480, 320};
        Size design{480, 320};
        float contentScale = 1.0f;
        bool backend = true;  // false: a director without a backend
    };

    HeadlessEngine() : HeadlessEngine(Window{}) {}
    explicit HeadlessEngine(const Window& window) {
        resetEngineSingletons();
        if (window.backend) {
            backend_ = std::make_unique<HeadlessBackend>(window.pixels, folder_.path() + "/");
        }
        Director* director = Director::getInstance();
        director->setBackend(backend_.get());
        director->setDesignResolutionSize(window.design.width, window.design.height);
        director->setContentScaleFactor(window.contentScale);
    }
    ~HeadlessEngine() { resetEngineSingletons(); }
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    const TempDir& folder() const { return folder_; }
    // Null when made without one.
    HeadlessBackend* backend() const { return backend_.get(); }
    // The director of the case; after a case replaces it (Director::resetInstance), the new one.
    Director* director() const { return Director::getInstance(); }

    // Frames of one 1/60 s step each, the backend's clock moving along.
    void step(int frames = 1) const {
        for (int i = 0; i < frames; ++i) {
            if (backend_) {
                backend_->advanceClock(1.0 / 60.0);
            }
            Director::getInstance()->stepFrame(1.0f / 60.0f);
        }
    }

private:
    TempDir folder_;
    std::unique_ptr<HeadlessBackend> backend_;
};

}  // namespace engine::test
