// The window's size and mode: the whole-number scale it opens at, fullscreen on the desktop's own mode,
// and where the frame lands on the drawable after either changes.
#include "platform/sdl/DesktopFactor.h"
#include "platform/sdl/SdlPlatform.h"

#include <SDL_syswm.h>

#include <cstring>

namespace {

// Only X11 counts windows in device pixels; Wayland scales them itself (the drawable grows instead).
bool CountsInDevicePixels() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0;
}

// The X resource database's text (where Xft.dpi lives), read through the Xlib SDL has loaded already.
const char* XResources(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    static void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib)
        return nullptr;
    using ResourceString = char* (*)(Display*);
    const auto resources = reinterpret_cast<ResourceString>(SDL_LoadFunction(xlib, "XResourceManagerString"));
    return resources ? resources(info.info.x11.display) : nullptr;
#else
    (void)window;
    return nullptr;
#endif
}

int WindowDesktopFactor(SDL_Window* window) {
    if (!CountsInDevicePixels())
        return 1;
    return DesktopFactor(SDL_getenv("GDK_SCALE"), XResources(window));
}

} // namespace

void SdlSizeWindow(SDL_Window* window) {
    SdlPlatform& s = Sdl();
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect usable{0, 0, ScreenWidth, ScreenHeight};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0)
        usable = {0, 0, ScreenWidth, ScreenHeight};
    // The title bar and borders are known only once the window manager has framed the window.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    const int scale = WindowScale(usable.w, usable.h, left + right, top + bottom, WindowDesktopFactor(window),
                                  s.desktop.scale);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width == ScreenWidth * scale && height == ScreenHeight * scale)
        return;
    SDL_SetWindowSize(window, ScreenWidth * scale, ScreenHeight * scale);
    // Centred in the usable area, title bar included, so it opens clear of the panels.
    const int x = usable.x + (usable.w - ScreenWidth * scale - left - right) / 2 + left;
    const int y = usable.y + (usable.h - ScreenHeight * scale - top - bottom) / 2 + top;
    SDL_SetWindowPosition(window, x < usable.x + left ? usable.x + left : x,
                          y < usable.y + top ? usable.y + top : y);
}

void SdlSetFullscreen(bool fullscreen) {
    SdlPlatform& s = Sdl();
    s.desktop.fullscreen = fullscreen;
    if (!s.window)
        return;
    // The desktop's own mode: no mode switch, so the other windows and the monitor stay as they are.
    SDL_SetWindowFullscreen(s.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SdlPlaceFrame();
}

void SdlPlaceFrame() {
    SdlPlatform& s = Sdl();
    int width = ScreenWidth, height = ScreenHeight;
    if (s.renderer && SDL_GetRendererOutputSize(s.renderer, &width, &height) != 0) {
        width = ScreenWidth;
        height = ScreenHeight;
    }
    s.placement = PlaceFrame(width, height);
    s.letterboxed = s.placement.width != width || s.placement.height != height;
}
