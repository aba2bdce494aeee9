#pragma once

#include "platform/engine/Application.h"

namespace engine {

// The browser owns the main loop: it calls back once per display refresh, and a callback
// must return for the page to draw. This hands the application's frames to that loop and
// never returns; the run ends when the page goes away.
[[noreturn]] void runBrowserMainLoop(Application& application);

// Copies the stored-settings folder to the browser's persistent storage. Asynchronous: a
// copy already under way is left to finish first.
void persistStorage();

// Where the page mounts the browser's persistent storage (see storage.js).
inline constexpr const char* kBrowserDataDirectory = "/zeltrix-data";

}  // namespace engine
