#pragma once

#include <SDL_surface.h>

#include <optional>
#include <string>

namespace engine {

// PNG encoding into memory through SDL_image, so that the caller writes the file itself and
// sees every failure of the write.
class PngEncoder {
public:
    // The PNG bytes of the surface; nothing when SDL_image cannot encode it.
    static std::optional<std::string> encode(SDL_Surface* surface);
};

}  // namespace engine
