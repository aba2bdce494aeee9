#pragma once

#include <SDL_rect.h>

struct SDL_Window;

namespace engine {

// Desktop fullscreen with and without a window manager. With one, SDL asks it (through
// _NET_WM_STATE on X11, the compositor on Wayland). On X11 with none, nothing honours that
// request, yet SDL reports the display's size at once: the picture is drawn for the display
// into the unchanged window, zoomed and cropped. There the window itself is laid over the
// whole display instead, and put back where it was on leaving. Does not own the window.
class SdlFullscreen {
public:
    explicit SdlFullscreen(SDL_Window* window) : window_(window) {}

    void set(bool on);
    bool isOn() const;

    // True on X11 when no window manager announces itself on the root window.
    static bool windowManagerMissing(SDL_Window* window);

private:
    SDL_Window* window_;
    bool covering_ = false;  // laid over the display without a window manager
    SDL_Rect windowed_{};    // where the window was before
};

}  // namespace engine
