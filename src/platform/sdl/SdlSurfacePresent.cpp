// Showing the picture on the window's own surface, without a renderer, where only SDL's software renderer
// would be had: it would copy the picture to that same surface anyway, a whole picture every time.
#include "platform/core/PageFaults.h"
#include "platform/sdl/RowWidening.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SharpScaling.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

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

// One picture row's columns [firstColumn, endColumn) at the placement's scale onto the `scale` surface rows
// they cover, cut to the surface.
void PutRow(SDL_Surface* surface, const FramePlacement& p, const std::uint32_t* row, int pictureRow,
            int firstColumn, int endColumn) {
    const int left = std::max(p.x + firstColumn * p.scale, 0);
    const int right = std::min(p.x + endColumn * p.scale, surface->w);
    if (left >= right)
        return;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    const std::size_t bytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
    std::uint32_t* first = nullptr;
    for (int i = 0; i < p.scale; ++i) {
        const int y = p.y + pictureRow * p.scale + i;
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

// The surface, taken whole when it is new: it is made anew whenever the window's size changes, and its
// size, not any event, says where the picture goes.
SDL_Surface* TakeSurface(bool& whole) {
    SDL_Surface* surface = SDL_GetWindowSurface(Sdl().window);
    if (!surface)
        return nullptr;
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
    return surface;
}

void Update(SDL_Surface* surface, bool whole, SDL_Rect band, SDL_Rect other) {
    if (whole) {
        SDL_UpdateWindowSurface(Sdl().window);
        return;
    }
    const SDL_Rect all{0, 0, surface->w, surface->h};
    SDL_Rect rects[2];
    int count = 0;
    for (SDL_Rect r : {band, other}) {
        if (r.h > 0 && SDL_IntersectRect(&r, &all, &rects[count]))
            ++count;
    }
    if (count > 0)
        SDL_UpdateWindowSurfaceRects(Sdl().window, rects, count);
}

} // namespace

void SdlShowOnWindowSurface(ShownPicture picture, bool whole) {
    SdlPlatform& s = Sdl();
    SDL_Surface* surface = TakeSurface(whole);
    if (!surface)
        return;
    const FramePlacement& p = s.placement;
    if (whole) {
        picture.firstRow = 0;
        picture.endRow = picture.height;
        picture.otherFirst = picture.otherEnd = 0;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return;
    if (whole && (p.width != surface->w || p.height != surface->h))
        SDL_FillRect(surface, nullptr, 0);
    const auto put = [&](int first, int end, int left, int right) {
        for (int row = first; row < end; ++row)
            PutRow(surface, p, picture.pixels + static_cast<std::ptrdiff_t>(row) * picture.width, row, left,
                   right);
        return SDL_Rect{p.x + left * p.scale, p.y + first * p.scale, (right - left) * p.scale,
                        std::max(0, end - first) * p.scale};
    };
    const auto columns = [&](int left, int right) {
        return left < right && !whole ? std::pair{left, right} : std::pair{0, picture.width};
    };
    const auto [bandLeft, bandRight] = columns(picture.firstLeft, picture.firstRight);
    const auto [otherLeft, otherRight] = columns(picture.otherLeft, picture.otherRight);
    const SDL_Rect band = put(picture.firstRow, picture.endRow, bandLeft, bandRight);
    const SDL_Rect other = put(picture.otherFirst, picture.otherEnd, otherLeft, otherRight);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    Update(surface, whole, band, other);
}

void SdlScaleOntoWindowSurface(ShownPicture picture, bool whole, PacingNanos showAt) {
    SdlPlatform& s = Sdl();
    SDL_Surface* surface = TakeSurface(whole);
    const FramePlacement& p = s.placement;
    // A fitted picture never reaches past the drawable; a surface of another size is from a size not
    // yet placed, and waits for it.
    if (!surface || p.x < 0 || p.y < 0 || p.x + p.width > surface->w || p.y + p.height > surface->h ||
        (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)) {
        SdlWaitUntil(showAt);
        return;
    }
    if (whole && (p.width != surface->w || p.height != surface->h))
        SDL_FillRect(surface, nullptr, 0);
    const SmoothTables& tables = SdlSmoothTables(picture.width, picture.height);
    const RowRange rows =
        whole ? RowRange{0, p.height} : OutputRowsOf(tables.rows, picture.firstRow, picture.endRow);
    const RowRange other = whole || picture.otherFirst >= picture.otherEnd
                               ? RowRange{}
                               : OutputRowsOf(tables.rows, picture.otherFirst, picture.otherEnd);
    const int pitch = surface->pitch / static_cast<int>(sizeof(std::uint32_t));
    std::uint32_t* target =
        static_cast<std::uint32_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(p.y) * pitch + p.x;
    const std::uint32_t* source = picture.pixels;
    const int sourcePitch = picture.width;
    s.scaler.Start([source, sourcePitch, &tables, rows, other, target, pitch] {
        for (const RowRange& r : {rows, other}) {
            if (r.first < r.end)
                SharpScaleRows(source, sourcePitch, tables.columns, tables.rows, r.first, r.end,
                               target + static_cast<std::ptrdiff_t>(r.first) * pitch, pitch);
        }
    });
    SdlWaitUntil(showAt);
    s.scaler.Wait();
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    Update(surface, whole, {p.x, p.y + rows.first, p.width, rows.end - rows.first},
           {p.x, p.y + other.first, p.width, other.end - other.first});
}
