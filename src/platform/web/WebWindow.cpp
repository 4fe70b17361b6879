// The browser's window: a canvas drawn through SDL's window surface, one frame per animation frame (the
// browser paces the loop, so presenting never waits), input latched as each frame starts. With the
// surround on, the canvas is the surround's size and the frame lies inside it, pixel for pixel.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>

#include "platform/Draw.h"
#include "platform/Window.h"
#include "platform/core/DrawingCore.h"
#include "platform/core/SurroundPicture.h"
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
    s.window = nullptr;
    WebPlaceFrame();
    s.window = SDL_CreateWindow("Zembrak", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                s.placement.picture.width, s.placement.picture.height, 0);
    SDL_Surface* surface = s.window != nullptr ? SDL_GetWindowSurface(s.window) : nullptr;
    if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_BGR888) {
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
    // The animation frame has handed the layer every event already, unless this frame came without one.
    WebTakeEvents();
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

void WebPlaceFrame() {
    WebPlatform& s = Web();
    const bool surround = s.desktop.surround;
    const int width = surround ? SurroundLeastWidth : ScreenWidth;
    const int height = surround ? SurroundLeastHeight : ScreenHeight;
    s.placement = PlacePicture(width, height, surround, 1);
    s.surroundFresh = true;
    int nowWidth = 0, nowHeight = 0;
    if (s.window != nullptr)
        SDL_GetWindowSize(s.window, &nowWidth, &nowHeight);
    if (s.window != nullptr && (nowWidth != width || nowHeight != height))
        SDL_SetWindowSize(s.window, width, height);
}

namespace {

// The canvas takes its bytes in R, G, B order: the picture's 0x00RRGGBB with red and blue swapped.
void CopyRows(const std::uint32_t* from, int width, int height, std::uint8_t* to, int pitch) {
    for (int row = 0; row < height; ++row) {
        auto* line = reinterpret_cast<std::uint32_t*>(to + static_cast<std::ptrdiff_t>(row) * pitch);
        for (int x = 0; x < width; ++x, ++from)
            line[x] = (*from & 0x00FF00u) | (*from >> 16 & 0xFFu) | (*from & 0xFFu) << 16;
    }
}

} // namespace

void WebShowFrame() {
    WebPlatform& s = Web();
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (surface == nullptr)
        return;
    const PictureLayout& layout = s.placement.picture;
    const std::uint32_t* pixels = BackBufferPixels();
    int width = ScreenWidth, height = ScreenHeight;
    if (layout.surround) {
        SurroundPicture& p = TheSurroundPicture();
        SurroundPlace place = SurroundPlaceOf(layout);
        p.Lay(place, s.surroundFresh);
        s.surroundFresh = false;
        p.DrawLayer(s.overlay, place, OverlayNowMs());
        p.PutFrameRows(pixels, 0, ScreenHeight);
        pixels = p.pixels.data();
        width = p.width;
        height = p.height;
    }
    if (surface->w != width || surface->h != height)
        return; // the canvas is being sized: the next frame fills it
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return;
    CopyRows(pixels, width, height, static_cast<std::uint8_t*>(surface->pixels), surface->pitch);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(s.window);
}

int PresentFrame() {
    WebPlatform& s = Web();
    if (SDL_GetWindowSurface(s.window) == nullptr)
        return -1;
    s.overlayFrame.DrawOver(s.overlay, OverlayNowMs());
    WebShowFrame();
    const PictureLayout& layout = s.placement.picture;
    EM_ASM(
        {
            if (Module.zembrakFrame)
                Module.zembrakFrame($0, $1, $2);
        },
        s.frame, layout.fieldX, layout.fieldY);
    return 0;
}
