#pragma once

#include "platform/engine/Backend.h"

namespace engine {

// What the game provides to the host.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    // Once, before the first frame; false ends the run.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

// Owns a run of the game on a backend: installs the backend in the director, routes the
// backend's background and foreground events to the delegate, launches, then loops frames
// until the director ends. The application does not own the delegate or the backend.
class Application {
public:
    Application(ApplicationDelegate& delegate, Backend& backend);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // launch(), then tick() and sleep until the next frame until the director ends.
    // Returns 0, or 1 when the launch failed. Needs a real clock: with the headless
    // backend drive launch() and tick() (or the director) yourself.
    int run();
    // Calls applicationDidFinishLaunching once; later calls return its first answer.
    bool launch();
    // One pass of the main loop; false once the director is ending.
    bool tick();

private:
    ApplicationDelegate& delegate_;
    Backend& backend_;
    bool launched_ = false;
    bool launchResult_ = false;
};

}  // namespace engine
