// The window's size and mode: the whole-number scale it opens at, fullscreen on the desktop's own mode,
// and where the frame lands on the drawable after either changes.
#include "platform/sdl/DesktopFactor.h"
#include "platform/sdl/SdlPlatform.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Only X11 counts windows in device pixels; Wayland scales them itself (the drawable grows instead).
bool CountsInDevicePixels() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

// Xlib, as SDL has loaded it already: the game links no X library of its own.
void* XlibFunction(const char* name) {
    static void* xlib = SDL_LoadObject("libX11.so.6");
    return xlib ? SDL_LoadFunction(xlib, name) : nullptr;
}

#if defined(SDL_VIDEO_DRIVER_X11)
Display* XDisplayOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}
#endif

// The X resource database's text (where Xft.dpi lives).
const char* XResources(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = XDisplayOf(window);
    using ResourceString = char* (*)(Display*);
    const auto resources = reinterpret_cast<ResourceString>(XlibFunction("XResourceManagerString"));
    return display && resources ? resources(display) : nullptr;
#else
    (void)window;
    return nullptr;
#endif
}

// An X session with no window manager (a kiosk, a bare X server): nobody there acts on SDL's request
// for fullscreen, yet SDL takes the window for the size of the screen and the frame lands off the
// window. A window manager that follows the desktop's conventions names itself on the root window.
bool BareX(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = XDisplayOf(window);
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    const auto internAtom = reinterpret_cast<InternAtom>(XlibFunction("XInternAtom"));
    const auto getProperty = reinterpret_cast<GetProperty>(XlibFunction("XGetWindowProperty"));
    const auto free = reinterpret_cast<Free>(XlibFunction("XFree"));
    if (!display || !internAtom || !getProperty || !free)
        return false;
    const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return true;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* value = nullptr;
    constexpr Atom WindowType = 33; // XA_WINDOW
    const bool named = getProperty(display, DefaultRootWindow(display), check, 0, 1, False, WindowType, &type,
                                   &format, &count, &left, &value) == Success &&
                       count == 1;
    if (value)
        free(value);
    return !named;
#else
    (void)window;
    return false;
#endif
}

int WindowDesktopFactor(SDL_Window* window) {
    if (!CountsInDevicePixels())
        return 1;
    return DesktopFactor(SDL_getenv("GDK_SCALE"), XResources(window));
}

// The display's area free of panels, and what the window manager puts around the window.
struct WindowRoom {
    SDL_Rect usable{0, 0, ScreenWidth, ScreenHeight};
    int top = 0, left = 0, bottom = 0, right = 0;
};

WindowRoom RoomFor(SDL_Window* window) {
    WindowRoom room;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &room.usable) != 0)
        room.usable = {0, 0, ScreenWidth, ScreenHeight};
    // The title bar and borders are known only once the window manager has framed the window.
    if (SDL_GetWindowBordersSize(window, &room.top, &room.left, &room.bottom, &room.right) != 0)
        room.top = room.left = room.bottom = room.right = 0;
    return room;
}

} // namespace

// The least picture the window shows: the frame's, or the surround's when it is on.
void LeastPicture(int& width, int& height) {
    const bool surround = Sdl().desktop.surround;
    width = surround ? SurroundLeastWidth : ScreenWidth;
    height = surround ? SurroundLeastHeight : ScreenHeight;
}

int LargestWindowScale() {
    SdlPlatform& s = Sdl();
    if (!s.window)
        return 1;
    const WindowRoom room = RoomFor(s.window);
    const int factor = WindowDesktopFactor(s.window);
    int width = ScreenWidth, height = ScreenHeight;
    LeastPicture(width, height);
    const int fits = WindowScale(room.usable.w, room.usable.h, room.left + room.right, room.top + room.bottom,
                                 factor, 0, width, height);
    return std::max(1, fits / std::max(1, factor));
}

void SdlSizeWindow(SDL_Window* window) {
    SdlPlatform& s = Sdl();
    const WindowRoom room = RoomFor(window);
    const SDL_Rect& usable = room.usable;
    const int top = room.top, left = room.left, bottom = room.bottom, right = room.right;
    const int factor = std::max(1, WindowDesktopFactor(window));
    int least = ScreenWidth, leastHeight = ScreenHeight;
    LeastPicture(least, leastHeight);
    // A surround that does not fit at 1x leaves the frame alone, as the placement then does.
    if (usable.w - left - right < least * factor || usable.h - top - bottom < leastHeight * factor) {
        least = ScreenWidth;
        leastHeight = ScreenHeight;
    }
    const int asked = s.desktop.scale > 0 ? s.desktop.scale : 0;
    const int scale =
        WindowScale(usable.w, usable.h, left + right, top + bottom, factor, asked, least, leastHeight);
    // Told once the window is shown and framed, when the title bar counts: until then the scale is a guess.
    const bool shown = (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
    const bool refused = asked > 0 && scale < asked * factor;
    if (shown && refused && s.scaleRefused != s.desktop.scale) {
        s.scaleRefused = s.desktop.scale;
        std::fprintf(stderr, "zembrak: scale %d does not fit this screen; the window opens at scale %d\n",
                     s.desktop.scale, scale / factor);
    }
    int wantWidth = least * scale, wantHeight = leastHeight * scale;
    // Fitted: the largest window the room holds, at the picture's shape. Left to itself, a window keeps
    // whole pixels (a window the size of the screen is the fullscreen's to give).
    const int roomWidth = usable.w - left - right, roomHeight = usable.h - top - bottom;
    if (s.desktop.scale == ScaleFit) {
        const bool byHeight =
            static_cast<long long>(roomHeight) * least <= static_cast<long long>(roomWidth) * leastHeight;
        wantWidth =
            byHeight ? static_cast<int>(static_cast<long long>(roomHeight) * least / leastHeight) : roomWidth;
        wantHeight =
            byHeight ? roomHeight : static_cast<int>(static_cast<long long>(roomWidth) * leastHeight / least);
    }
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_SetWindowMinimumSize(window, ScreenWidth, ScreenHeight);
    if (width == wantWidth && height == wantHeight)
        return;
    SDL_SetWindowSize(window, wantWidth, wantHeight);
    // Centred in the usable area, title bar included, so it opens clear of the panels.
    const int x = usable.x + (usable.w - wantWidth - left - right) / 2 + left;
    const int y = usable.y + (usable.h - wantHeight - top - bottom) / 2 + top;
    SDL_SetWindowPosition(window, x < usable.x + left ? usable.x + left : x,
                          y < usable.y + top ? usable.y + top : y);
}

void SdlSetFullscreen(bool fullscreen) {
    SdlPlatform& s = Sdl();
    s.desktop.fullscreen = fullscreen;
    if (!s.window)
        return;
    SdlPointerPlacedAnew();
    if (BareX(s.window)) {
        // The window covers the screen itself; X gives it the place and size it asks for.
        SDL_Rect screen{0, 0, ScreenWidth, ScreenHeight};
        if (fullscreen && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(s.window), &screen) == 0) {
            SDL_SetWindowPosition(s.window, screen.x, screen.y);
            SDL_SetWindowSize(s.window, screen.w, screen.h);
        } else if (!fullscreen) {
            SdlSizeWindow(s.window);
        }
    } else {
        // The desktop's own mode: no mode switch, so the other windows and the monitor stay as they are.
        SDL_SetWindowFullscreen(s.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    SdlPlaceFrame();
}

void SdlDrawableSize(int& width, int& height) {
    SdlPlatform& s = Sdl();
    width = ScreenWidth;
    height = ScreenHeight;
    if (s.renderer && SDL_GetRendererOutputSize(s.renderer, &width, &height) != 0) {
        width = ScreenWidth;
        height = ScreenHeight;
    } else if (!s.renderer && s.window) {
        SDL_GetWindowSizeInPixels(s.window, &width, &height);
    }
}

void SdlPlaceFrame() {
    SdlPlatform& s = Sdl();
    int width = ScreenWidth, height = ScreenHeight;
    SdlDrawableSize(width, height);
    const FramePlacement before = s.placement;
    s.placement = PlacePicture(width, height, s.desktop.surround, s.desktop.scale);
    s.letterboxed = s.placement.width != width || s.placement.height != height;
    if (s.placement.x != before.x || s.placement.y != before.y || s.placement.width != before.width ||
        s.placement.picture.fieldX != before.picture.fieldX ||
        s.placement.picture.fieldY != before.picture.fieldY)
        SdlPointerPlacedAnew();
}
