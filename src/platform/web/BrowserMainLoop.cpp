#include "platform/web/BrowserMainLoop.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/engine/Director.h"

namespace engine {

namespace {

// About two seconds between copies to persistent storage; the copy writes only files that
// changed, and the page copies once more when it is hidden or closed.
constexpr int kFramesBetweenPersists = 120;

void browserFrame(void* argument) {
    auto& application = *static_cast<Application*>(argument);
    static int framesSincePersist = 0;
    if (++framesSincePersist >= kFramesBetweenPersists) {
        framesSincePersist = 0;
        persistStorage();
    }
    if (!application.tick()) {
        persistStorage();
        emscripten_cancel_main_loop();
    }
}

}  // namespace

void runBrowserMainLoop(Application& application) {
    // The display refresh is the pacing: a frame that comes a little early (refresh jitter)
    // is still drawn, where the desktop's interval check would skip it.
    if (Director* director = Director::instanceIfExists()) {
        director->setAnimationInterval(0.0f);
    }
    // 0 frames a second: the browser's display refresh paces the loop.
    emscripten_set_main_loop_arg(browserFrame, &application, 0, 1);
    std::abort();  // not reached: the call above unwinds to the browser
}

void persistStorage() {
    emscripten_run_script("Module.zeltrixPersist && Module.zeltrixPersist()");
}

}  // namespace engine
