#include "platform/sdl/SdlWindowIdentity.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

namespace engine {

void SdlWindowIdentity::announceAppId(const std::string& appId) {
    // Wayland falls back to the X11 variable, X11 has only its own; both default to the
    // executable's name.
    setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
    SDL_SetHint(SDL_HINT_APP_NAME, kTitle);
}

bool SdlWindowIdentity::setIcon(SDL_Window* window, const std::string& pngPath, std::string& error) {
    SDL_Surface* icon = pngPath.empty() ? nullptr : IMG_Load(pngPath.c_str());
    if (icon == nullptr) {
        error = pngPath.empty() ? "no icon file" : IMG_GetError();
        return false;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return true;
}

}  // namespace engine
