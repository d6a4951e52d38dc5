// On X the window manager is asked directly: the root window names the manager that runs
// (_NET_SUPPORTING_WM_CHECK), and a manager that frames a window reparents it into its
// frame. Other window systems always have a compositor that frames the window.
#include "toolkit/platform_sdl_wm.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

#if defined(VM_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Fills d and xw and returns 1 only for a window on X; on 0 both stay untouched, so callers test
// the result before using either.
int sdlwm_x11(SDL_Window* w, Display** d, ::Window* xw)
{
    SDL_SysWMinfo info;
    // SDL reads this version to learn which struct layout the caller was built with, so it must be
    // set before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    *d = info.info.x11.display;
    *xw = info.info.x11.window;
    return 1;
}

int sdlwm_reparented(Display* d, ::Window xw)
{
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, xw, &root, &parent, &children, &n))
        return 0;
    if (children != nullptr)
        XFree(children);
    // A parent equal to the root means that no frame lies between the window and the screen.
    return parent != 0 && parent != root;
}

int sdlwm_wm_check(Display* d)
{
    // True asks for an existing atom only: None means no client has interned the name, so no
    // property can carry it.
    Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return 0;
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    int found = 0;
    // The length 1 counts 32-bit units, yet Xlib hands format 32 items back as longs, which is why
    // the value is read as a ::Window.
    if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                           &n, &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && n == 1 && data != nullptr)
        found = *reinterpret_cast<::Window*>(data) != 0;
    if (data != nullptr)
        XFree(data);
    return found;
}

}  // namespace

int sdlwm_managed(SDL_Window* w)
{
    Display* d = nullptr;
    ::Window xw = 0;
    if (!sdlwm_x11(w, &d, &xw))
        return 1;
    return sdlwm_wm_check(d) || sdlwm_reparented(d, xw);
}

int sdlwm_decorated(SDL_Window* w)
{
    if (SDL_GetWindowFlags(w) & SDL_WINDOW_BORDERLESS)
        return 0;
    Display* d = nullptr;
    ::Window xw = 0;
    if (!sdlwm_x11(w, &d, &xw))
        return 1;
    int top = 0, left = 0, bottom = 0, right = 0;
    // A failed call or a top of 0 doesn't settle it; the parent window then decides.
    if (SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) == 0 && top > 0)
        return 1;
    return sdlwm_reparented(d, xw);
}

#else

int sdlwm_managed(SDL_Window*) { return 1; }

int sdlwm_decorated(SDL_Window* w) { return !(SDL_GetWindowFlags(w) & SDL_WINDOW_BORDERLESS); }

#endif
