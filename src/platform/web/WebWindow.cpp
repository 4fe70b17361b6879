// The browser's window: a canvas drawn through SDL's window surface, one frame per animation frame (the
// browser paces the loop, so presenting never waits), input latched as each frame starts.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>

#include "platform/Draw.h"
#include "platform/Window.h"
#include "platform/core/DrawingCore.h"
#include "platform/web/WebPlatform.h"

WebPlatform& Web() {
    static WebPlatform platform;
    return platform;
}

void SetWebInputSource(WebInputSource source, void* user) {
    Web().source = source;
    Web().sourceUser = user;
}

void ObserveInput(InputObserver observer, void* user) {
    Web().observer = observer;
    Web().observerUser = user;
}

int ChangeWindowMode(int) {
    return 0;
}

int SetWindowTitle(const char* title) {
    // The page's own title, so a tab shows the game's name.
    SDL_SetWindowTitle(Web().window, title);
    EM_ASM({ document.title = UTF8ToString($0); }, title);
    return 0;
}

int InitPlatform() {
    WebPlatform& s = Web();
    s.frame = 0;
    s.framePumped = false;
    s.closed = false;
    s.input = FrameInput{};
    // SDL listens for keys on the whole page by default, not only on a focused canvas.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "zembrak: cannot start SDL: %s\n", SDL_GetError());
        return -1;
    }
    s.window = SDL_CreateWindow("Zembrak", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, ScreenWidth,
                                ScreenHeight, 0);
    SDL_Surface* surface = s.window != nullptr ? SDL_GetWindowSurface(s.window) : nullptr;
    if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_BGR888 ||
        surface->w != ScreenWidth || surface->h != ScreenHeight) {
        std::fprintf(stderr, "zembrak: cannot open the canvas: %s\n",
                     surface == nullptr ? SDL_GetError() : SDL_GetPixelFormatName(surface->format->format));
        SDL_Quit();
        return -1;
    }
    if (!StartDrawingCore()) {
        ReportError("cannot start drawing");
        SDL_Quit();
        return -1;
    }
    WebOpenAudio();
    WebStartPads();
    return 0;
}

int ShutdownPlatform() {
    WebStopPads();
    WebCloseAudio();
    StopDrawingCore();
    if (Web().window != nullptr) {
        SDL_DestroyWindow(Web().window);
        Web().window = nullptr;
    }
    SDL_Quit();
    return 0;
}

int PumpMessages() {
    WebPlatform& s = Web();
    if (s.closed)
        return -1;
    // The queue wakes SDL's own state (the keyboard's is already as the browser last told it) and tells of
    // pads coming and going.
    SDL_Event event;
    while (SDL_PollEvent(&event))
        WebPadEvent(event);
    if (s.framePumped)
        ++s.frame;
    s.framePumped = true;
    s.input = s.source != nullptr ? s.source(s.frame, s.sourceUser) : ReadWebKeyboard();
    if (s.observer != nullptr)
        s.observer(s.frame, s.input, s.observerUser);
    if (s.input.close) {
        s.closed = true;
        return -1;
    }
    return 0;
}

int PresentFrame() {
    WebPlatform& s = Web();
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (surface == nullptr)
        return -1;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return -1;
    // The canvas takes its bytes in R, G, B order: the back buffer's 0x00RRGGBB with red and blue swapped.
    const std::uint32_t* from = BackBufferPixels();
    auto* rows = static_cast<std::uint8_t*>(surface->pixels);
    for (int row = 0; row < ScreenHeight; ++row) {
        auto* to = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(row) * surface->pitch);
        for (int x = 0; x < ScreenWidth; ++x, ++from)
            to[x] = (*from & 0x00FF00u) | (*from >> 16 & 0xFFu) | (*from & 0xFFu) << 16;
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(s.window);
    EM_ASM(
        {
            if (Module.zembrakFrame)
                Module.zembrakFrame($0);
        },
        s.frame);
    return 0;
}
