#pragma once

#include <string>

struct SDL_Window;

namespace engine {

// How the desktop knows the game's window: the title, the icon, and the application id that
// names the desktop entry (X11's WM_CLASS, Wayland's app id), so that docks and task
// switchers group the window with its launcher and show its icon.
struct SdlWindowIdentity {
    static constexpr const char* kTitle = "Zeltrix";
    static constexpr const char* kAppId = "com.brondel.zeltrix";

    // Before SDL makes the window: SDL reads the class from its environment then. A class
    // the user set in that environment is kept.
    static void announceAppId(const std::string& appId);
    // False, with SDL's reason in `error`, when the picture cannot be read.
    static bool setIcon(SDL_Window* window, const std::string& pngPath, std::string& error);
};

}  // namespace engine
