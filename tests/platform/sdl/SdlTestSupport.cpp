/*
 * Two fixture helpers that work through SDL itself: one queues a window event as if SDL had raised
 * it, the other turns raw pixels into a PNG file whose path a test can hand to the backend.
 */
#include "platform/sdl/SdlTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::test {

void SdlBackendTest::pushWindowEvent(std::uint8_t event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = backend_->windowId();
    e.window.event = event;
    // SDL_PushEvent gives 0 for a filtered event and a negative value on error, so only 1 means it
    // was queued.
    EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

std::string SdlBackendTest::writePng(const std::string& name, int w, int h,
                                     const std::vector<Color4B>& pixels) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_NE(surface, nullptr);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface row may be longer than w * 4.
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const Color4B c = pixels[static_cast<std::size_t>(y) * w + x];
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    const std::string path = (dir_ / name).string();
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    return path;
}

}  // namespace engine::test
