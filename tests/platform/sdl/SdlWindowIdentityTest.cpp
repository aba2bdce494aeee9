/*
 * Checks how the window presents itself to the desktop: its title as SDL reports it, the class
 * names in the process environment, and whether setting an icon reports success. The fixture has
 * already created the window when a test body starts.
 */
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/SdlTestSupport.h"

namespace engine::test {
namespace {

using SdlWindowIdentityTest = SdlBackendTest;

TEST_F(SdlWindowIdentityTest, WindowIsTitledAndClassedAfterTheDesktopEntryBeforeItIsMade) {
    SDL_Window* window = SDL_GetWindowFromID(backend_->windowId());
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Zeltrix");
    // SDL reads the class from these when it creates the window.
    ASSERT_NE(std::getenv("SDL_VIDEO_X11_WMCLASS"), nullptr);
    EXPECT_STREQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), "com.brondel.zeltrix");
    ASSERT_NE(std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"), nullptr);
    EXPECT_STREQ(std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"), "com.brondel.zeltrix");
}

TEST_F(SdlWindowIdentityTest, IconComesFromTheResourcesAndAMissingOneIsRefused) {
    const std::string icon = std::string(ZELTRIX_TEST_RESOURCES) + "/small/window-icon.png";
    EXPECT_TRUE(backend_->setWindowIcon(icon));
    // Nothing is written to the temporary folder in this test, so the path names no file.
    EXPECT_FALSE(backend_->setWindowIcon((dir_ / "missing.png").string()));
    EXPECT_FALSE(backend_->setWindowIcon(""));
}

}  // namespace
}  // namespace engine::test
