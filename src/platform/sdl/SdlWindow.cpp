// The real window: opening SDL, the window at its scale and its renderer, and closing them again.
#include "platform/Draw.h"
#include "platform/Window.h"
#include "platform/audio/AudioCore.h"
#include "platform/audio/SoundReadAhead.h"
#include "platform/core/DrawingCore.h"
#include "platform/core/PageFaults.h"
#include "platform/sdl/SdlPlatform.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

SdlPlatform& Sdl() {
    static SdlPlatform platform;
    return platform;
}

int ChangeWindowMode(int windowed) {
    Sdl().windowed = windowed != 0;
    return 0;
}

int SetWindowTitle(const char* title) {
    Sdl().title = title ? title : "";
    return 0;
}

static void DestroyWindow() {
    SdlPlatform& s = Sdl();
    if (s.texture)
        SDL_DestroyTexture(s.texture);
    if (s.renderer)
        SDL_DestroyRenderer(s.renderer);
    if (s.window)
        SDL_DestroyWindow(s.window);
    s.texture = nullptr;
    s.textureWidth = s.textureHeight = 0;
    s.renderer = nullptr;
    s.windowSurface = false;
    s.window = nullptr;
}

static int FailStart(const std::string& cause) {
    ReportError(cause.c_str());
    DestroyWindow();
    SdlStopWatchingOutsideEnds();
    SDL_Quit();
    return -1;
}

// SDL falls back on drivers that show nothing; a game that cannot be seen must say so and stop,
// unless someone asked for such a driver on purpose (the tests and benchmarks do).
static bool DriverShowsNothing(const char* driver) {
    if (!driver || (std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0))
        return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !(asked && std::strstr(asked, driver));
}

static int DisplayRefreshHz(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

// Presents a few black frames back to back: a 60 Hz display whose presents truly wait for the blank
// spaces them a frame apart. SDL's software renderer only imitates the wait by sleeping, so it is
// never trusted.
static bool VsyncCanPace(SDL_Renderer* renderer, int refreshHz) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC) ||
        std::strcmp(info.name, "software") == 0)
        return false;
    constexpr int WarmUp = 3, Measured = 8;
    PacingNanos intervals[Measured];
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    PacingNanos last = 0;
    for (int i = 0; i < WarmUp + Measured; ++i) {
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        const PacingNanos now = SdlNow();
        if (i >= WarmUp)
            intervals[i - WarmUp] = now - last;
        last = now;
    }
    return PacingTrustVsync(refreshHz, intervals, Measured);
}

// SDL's software renderer draws into the window's own surface, the X server's shared memory; mapped now,
// the first present does not fault its way through it page by page. Without a renderer the surface is
// mapped as a frame first goes onto it (SdlSurfacePresent.cpp).
static void MapWindowSurfaceNow(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "software") != 0)
        return;
    if (SDL_Surface* surface = SDL_GetWindowSurface(Sdl().window))
        MapPagesNow(surface->pixels, static_cast<std::size_t>(surface->pitch) * surface->h);
}

// SDL opens the desktop's session bus as it starts. With none named, libdbus would fork dbus-launch to
// start one: a daemon outliving the game and serving nothing it uses, or, where that program is missing,
// some ten milliseconds of the start spent on a fork, a search of the PATH and a wait. A bus the login
// session provides in its runtime directory is found as libdbus finds it; otherwise the bus named here
// does not exist, and SDL does without.
static void NeverLaunchASessionBus() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr)
        return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    if (runtime != nullptr && *runtime == '/' &&
        std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", error))
        return;
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zembrak-no-session-bus", 0);
}

// The video driver SDL is about to start, as it picks one: the first one asked for, else X where a display is
// named, else Wayland where one is. Empty when it is neither.
static std::string DriverSdlWillTake() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && *asked) {
        const std::string list = asked;
        return list.substr(0, list.find(','));
    }
    const char* x = std::getenv("DISPLAY");
    if (x && *x)
        return "x11";
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return wayland && *wayland ? "wayland" : "";
}

int InitPlatform() {
    SdlPlatform& s = Sdl();
    s.closed = false;
    s.focused = true;
    s.clock = PacingClock{};
    s.vsyncWatch = PacingVsyncWatch{};
    s.lastPresent = 0;
    s.desktop.fullscreen = s.desktop.fullscreen || !s.windowed;

    // A small game in a window has no reason to switch off the desktop's compositor, as SDL asks by default.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const std::string driver = DriverSdlWillTake();
    // The game reads keys, never text; yet the input method SDL opens for text makes X parse the locale's
    // table of compose sequences, thousands of lines and some 15 ms of the start. The game does without
    // it; a table the player names himself is left as it is. Only for X: xkbcommon, which reads the same
    // variable on Wayland, takes an empty file for a broken one and says so.
    if (driver == "x11")
        setenv("XCOMPOSEFILE", "/dev/null", 0);
    NeverLaunchASessionBus();
    if (driver == "wayland" && SdlWaylandLacksSeat()) {
        ReportError("cannot open the window: the Wayland compositor has no seat, no keyboard to play with");
        return -1;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return FailStart(std::string("cannot open the window: ") + SDL_GetError());
    const char* taken = SDL_GetCurrentVideoDriver();
    if (DriverShowsNothing(taken))
        return FailStart(std::string("no display to open the window on (SDL offered its '") + taken +
                         "' video driver)");
    SdlWatchOutsideEnds();
    // Resizable, since the frame keeps a whole-number scale in any size; HiDPI-aware, so on a scaled
    // desktop the window is sized in logical pixels and drawn in the device's.
    const bool fullscreen = s.desktop.fullscreen;
    s.window =
        SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenWidth,
                         ScreenHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window)
        return FailStart(std::string("cannot open the window: ") + SDL_GetError());
    SdlSetWindowIcon();
    SDL_SetWindowMinimumSize(s.window, ScreenWidth, ScreenHeight);
    SdlSizeWindow(s.window);
    if (fullscreen)
        SdlSetFullscreen(true);
    SDL_ShowWindow(s.window);
    // Framed now: with the title bar's height known, the scale is checked again against the usable area.
    if (!fullscreen)
        SdlSizeWindow(s.window);

    const int refreshHz = DisplayRefreshHz(s.window);
    const bool wantVsync = refreshHz >= 59 && refreshHz <= 61;
    s.renderer = SdlCreateRenderer(s.window, wantVsync);
    s.windowSurface = false;
    if (!s.renderer && !SdlUseWindowSurface()) {
        s.renderer = SdlCreateSoftwareRenderer(s.window);
        if (!s.renderer)
            return FailStart(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    SdlPlaceFrame();
    MapWindowSurfaceNow(s.renderer);
    s.shownFrame.clear(); // kept from the first frame on (PresentFrame)
    s.mustShow = true;
    s.frameShown = false;
    s.surroundFresh = true;
    s.startFinished = false;
    if (s.windowSurface) {
        s.vsyncPaced = false;
    } else {
        SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
        // 0x00RRGGBB, as the back buffer holds it and as the window's own surface is: SDL's software
        // renderer then copies rows whole instead of converting every pixel.
        s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                      s.placement.picture.width, s.placement.picture.height);
        if (!s.texture)
            return FailStart(std::string("cannot draw in the window: ") + SDL_GetError());
        s.textureWidth = s.placement.picture.width;
        s.textureHeight = s.placement.picture.height;
        // The back buffer leaves its top byte at 0; blending would take that for full transparency.
        SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_NONE);
        s.vsyncPaced = wantVsync && VsyncCanPace(s.renderer, refreshHz);
        if (wantVsync && !s.vsyncPaced)
            SDL_RenderSetVSync(s.renderer, 0);
    }

    if (!StartDrawingCore())
        return FailStart("cannot start drawing");
    SdlOpenAudio();
    SdlApplyVolumes();
    return 0;
}

// On two cores the first frame comes sooner with less to share them: the sounds, the font and the pads are
// wanted only later; a sound played sooner is waited for, and a text drawn sooner looks the font up at once.
// The soundfont is not held back: a stage started in the first moments must hear its tune in the frame of
// its cue.
void SdlFinishStart() {
    Sdl().startFinished = true;
    SdlReadAheadAfterFirstFrame();
    SdlStartPads();
}

int ShutdownPlatform() {
    // Every sound taken in: a game closed before they were read still tells of one it could not read.
    TakeInReadSounds(true);
    const bool audioHeld = SdlCloseAudio();
    SdlClosePad();
    StopDrawingCore();
    DestroyWindow();
    SdlStopWatchingOutsideEnds();
    // SDL's audio cannot end under a thread still inside it.
    if (audioHeld)
        SDL_QuitSubSystem(SDL_WasInit(SDL_INIT_EVERYTHING) & ~SDL_INIT_AUDIO);
    else
        SDL_Quit();
    return 0;
}
