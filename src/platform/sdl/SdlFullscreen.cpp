/*
 * Switches one SDL window in and out of fullscreen by one of two routes. A call to set that
 * changes nothing ends at once; otherwise it asks SDL for desktop fullscreen or, when the X11 root
 * window shows no window manager, saves the window's rectangle and stretches the window over its
 * display. covering_ records that the second route was taken, so that leaving undoes that same
 * one.
 */
#include "platform/sdl/SdlFullscreen.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef ZELTRIX_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine {

bool SdlFullscreen::windowManagerMissing(SDL_Window* window) {
#ifdef ZELTRIX_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    Display* display = info.info.x11.display;
    // A running window manager keeps this property on the root window (EWMH).
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // The lookup does not create the atom, so None means no X client has ever named the property
    // and it cannot be set.
    if (check == None) {
        return true;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data);
    const bool found = status == Success && type == XA_WINDOW && count == 1;
    // Freed whenever Xlib filled it in, also when the answer does not count as found.
    if (data != nullptr) {
        XFree(data);
    }
    return !found;
#else
    (void)window;
    return false;
#endif
}

void SdlFullscreen::set(bool on) {
    if (on == isOn()) {
        return;
    }
    // Only reached with on false, because isOn is true for as long as covering_ is.
    if (covering_) {
        covering_ = false;
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        return;
    }
    SDL_Rect bounds{};
    // If the display's bounds cannot be read, the request falls through to SDL's own fullscreen
    // below.
    if (on && windowManagerMissing(window_) &&
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        covering_ = true;
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        return;
    }
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlFullscreen::isOn() const {
    return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

}  // namespace engine
