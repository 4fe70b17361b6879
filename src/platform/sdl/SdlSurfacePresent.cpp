// Showing the frame on the window's own surface, without a renderer, where only SDL's software renderer
// would be had: it would copy the frame to that same surface anyway, a whole frame every time.
#include "platform/core/PageFaults.h"
#include "platform/sdl/RowWidening.h"
#include "platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

bool SdlUseWindowSurface() {
    SdlPlatform& s = Sdl();
    // Kept off GL, which SDL would otherwise put under the window surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    // The back buffer's own 0x00RRGGBB, so rows go over unconverted; any other format takes the renderer.
    s.windowSurface = surface && surface->format->format == SDL_PIXELFORMAT_RGB888;
    return s.windowSurface;
}

namespace {

// One frame row at the placement's scale onto the `scale` surface rows it covers, cut to the surface.
void PutRow(SDL_Surface* surface, const FramePlacement& p, const std::uint32_t* row, int frameRow) {
    const int left = std::max(p.x, 0);
    const int right = std::min(p.x + p.width, surface->w);
    if (left >= right)
        return;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    const std::size_t bytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
    std::uint32_t* first = nullptr;
    for (int i = 0; i < p.scale; ++i) {
        const int y = p.y + frameRow * p.scale + i;
        if (y < 0 || y >= surface->h)
            continue;
        auto* target =
            reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        if (first) {
            std::memcpy(target + left, first + left, bytes);
            continue;
        }
        first = target;
        if (p.scale == 1)
            std::memcpy(target + left, row + (left - p.x), bytes);
        else
            WidenRow(target + left, row, left - p.x, right - left, p.scale);
    }
}

} // namespace

void SdlShowOnWindowSurface(const std::uint32_t* pixels, int firstRow, int endRow, bool whole) {
    SdlPlatform& s = Sdl();
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (!surface)
        return;
    // The surface is made anew whenever the window's size changes; its size, not any event, says where
    // the frame goes, and a new one has nothing of the last frame.
    static SDL_Surface* last = nullptr;
    static int lastWidth = 0, lastHeight = 0;
    if (surface != last || surface->w != lastWidth || surface->h != lastHeight) {
        whole = true;
        // A new surface is written whole: its pages mapped in one go rather than a fault each.
        MapPagesNow(surface->pixels, static_cast<std::size_t>(surface->pitch) * surface->h);
    }
    last = surface;
    lastWidth = surface->w;
    lastHeight = surface->h;
    const FramePlacement p = PlaceFrame(surface->w, surface->h);
    if (whole) {
        firstRow = 0;
        endRow = ScreenHeight;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return;
    if (whole && (p.width != surface->w || p.height != surface->h))
        SDL_FillRect(surface, nullptr, 0);
    for (int row = firstRow; row < endRow; ++row)
        PutRow(surface, p, pixels + static_cast<std::ptrdiff_t>(row) * ScreenWidth, row);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    if (whole) {
        SDL_UpdateWindowSurface(s.window);
        return;
    }
    SDL_Rect band{p.x, p.y + firstRow * p.scale, p.width, (endRow - firstRow) * p.scale};
    const SDL_Rect all{0, 0, surface->w, surface->h};
    if (SDL_IntersectRect(&band, &all, &band))
        SDL_UpdateWindowSurfaceRects(s.window, &band, 1);
}
