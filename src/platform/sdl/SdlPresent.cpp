// Showing the frame: upload the rows that differ from the frame the window shows (none, often), then
// hold the loop to 60 frames a second.
#include "platform/Window.h"
#include "platform/core/DrawingCore.h"
#include "platform/core/PageFaults.h"
#include "platform/sdl/InputTapHooks.h"
#include "platform/sdl/PresentUpload.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SharpScaling.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The rows [first, end) holding every difference between the back buffer and the frame last sent;
// empty when there is none.
struct RowBand {
    int first = ScreenHeight;
    int end = 0;
    bool Empty() const { return first >= end; }
};

// Brings the copy of the frame last sent up to date with the back buffer, comparing only what drawing
// touched since the last call: a still title or pause menu costs nothing, and play little more than
// the pictures it draws. The window gets only the band of rows that truly differ.
RowBand UpdateShownFrame(SdlPlatform& s, const std::uint32_t* pixels) {
    static RowColumns touched[ScreenHeight];
    TakeChangedRows(touched);
    // None sent since the window opened: all of it goes, and PresentFrame keeps it once shown.
    if (s.shownFrame.empty())
        return {0, ScreenHeight};
    RowBand band;
    for (int row = 0; row < ScreenHeight; ++row) {
        const RowColumns columns = touched[row];
        if (columns.begin >= columns.end)
            continue;
        const std::size_t offset = static_cast<std::size_t>(row) * ScreenWidth + columns.begin;
        const std::size_t bytes =
            static_cast<std::size_t>(columns.end - columns.begin) * sizeof(std::uint32_t);
        std::uint32_t* shown = s.shownFrame.data() + offset;
        if (std::memcmp(shown, pixels + offset, bytes) == 0)
            continue;
        std::memcpy(shown, pixels + offset, bytes);
        band.first = std::min(band.first, row);
        band.end = row + 1;
    }
    return band;
}

// The renderer's texture, made anew at the size it must now hold: the picture, or the fitted picture.
bool TextureOfSize(SdlPlatform& s, int width, int height) {
    if (s.texture && s.textureWidth == width && s.textureHeight == height)
        return true;
    if (s.texture)
        SDL_DestroyTexture(s.texture);
    // 0x00RRGGBB, as the back buffer holds it and as the window's own surface is: SDL's software
    // renderer then copies rows whole instead of converting every pixel.
    s.texture =
        SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    s.textureWidth = s.texture ? width : 0;
    s.textureHeight = s.texture ? height : 0;
    if (!s.texture)
        return false;
    // The back buffer leaves its top byte at 0; blending would take that for full transparency.
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_NONE);
    return true;
}

// Presents on the display's blank where that paces the loop, else at the frame's time (unless `waited`
// for it already); or, not `paced`, at once.
void PresentAndPace(SdlPlatform& s, bool paced, bool waited) {
    if (paced && !s.vsyncPaced && !waited)
        SdlWaitUntil(PacingNextDeadline(s.clock, SdlNow()));
    SDL_RenderPresent(s.renderer);
    if (paced && s.vsyncPaced) {
        const PacingNanos now = SdlNow();
        const bool holds = PacingVsyncHolds(s.vsyncWatch, now - s.lastPresent);
        s.lastPresent = now;
        if (!holds) {
            // The display stopped holding the loop; the timer takes over from the next frame.
            SDL_RenderSetVSync(s.renderer, 0);
            s.vsyncPaced = false;
        }
    }
}

// Uploads the picture's changed rows through the renderer and presents them. A fitted picture is scaled
// on the scaling thread first, into a picture of the fitted size, during the wait for the frame's time.
void PresentOnRenderer(SdlPlatform& s, const ShownPicture& picture, bool whole, bool paced) {
    const FramePlacement& p = s.placement;
    const SDL_Rect where{p.x, p.y, p.width, p.height};
    if (!p.smooth) {
        if (!TextureOfSize(s, picture.width, picture.height))
            return;
        const SDL_Rect rows =
            whole ? SDL_Rect{0, 0, picture.width, picture.height}
                  : SDL_Rect{0, picture.firstRow, picture.width, picture.endRow - picture.firstRow};
        if (!whole && picture.otherFirst < picture.otherEnd) {
            const SDL_Rect other{0, picture.otherFirst, picture.width, picture.otherEnd - picture.otherFirst};
            SDL_UpdateTexture(s.texture, &other,
                              picture.pixels + static_cast<std::ptrdiff_t>(other.y) * picture.width,
                              picture.width * static_cast<int>(sizeof(std::uint32_t)));
        }
        PresentUpload(s.renderer, s.texture, picture.pixels, picture.width, rows, &where, s.letterboxed);
        PresentAndPace(s, paced, false);
        return;
    }
    if (!TextureOfSize(s, p.width, p.height))
        return;
    const SmoothTables& tables = SdlSmoothTables(picture.width, picture.height);
    // On a renderer the fitted picture is sent as one band: the texture's upload is the lesser cost.
    int first = picture.height, end = 0;
    for (const auto& [from, to] :
         {std::pair{picture.firstRow, picture.endRow}, std::pair{picture.otherFirst, picture.otherEnd}}) {
        if (from < to) {
            first = std::min(first, from);
            end = std::max(end, to);
        }
    }
    const RowRange range = whole || static_cast<int>(s.fitted.size()) != p.width * p.height
                               ? RowRange{0, p.height}
                               : OutputRowsOf(tables.rows, first, end);
    s.fitted.resize(static_cast<std::size_t>(p.width) * p.height);
    std::uint32_t* target = s.fitted.data() + static_cast<std::ptrdiff_t>(range.first) * p.width;
    const std::uint32_t* source = picture.pixels;
    const int sourcePitch = picture.width, pitch = p.width;
    s.scaler.Start([source, sourcePitch, &tables, range, target, pitch] {
        SharpScaleRows(source, sourcePitch, tables.columns, tables.rows, range.first, range.end, target,
                       pitch);
    });
    if (paced && !s.vsyncPaced)
        SdlWaitUntil(PacingNextDeadline(s.clock, SdlNow()));
    s.scaler.Wait();
    const SDL_Rect rows{0, range.first, p.width, range.end - range.first};
    PresentUpload(s.renderer, s.texture, s.fitted.data(), p.width, rows, &where, s.letterboxed);
    PresentAndPace(s, paced, true);
}

// The first frame is kept for comparison only once it is on its way: the copy is the first write to
// that memory, a few milliseconds the first frame need not wait for.
void KeepFirstFrame(SdlPlatform& s, const std::uint32_t* pixels) {
    if (!s.shownFrame.empty())
        return;
    const std::size_t framePixels = static_cast<std::size_t>(ScreenWidth) * ScreenHeight;
    ReserveMapped(s.shownFrame, framePixels);
    s.shownFrame.assign(pixels, pixels + framePixels);
}

} // namespace

int PresentFrame() {
    SdlPlatform& s = Sdl();
    if (!s.renderer && !s.windowSurface)
        return -1;
    if (TapSkipsPresent())
        return 0;
    SdlOverlayDraw();
    SdlShowFrame();
    return 0;
}

const SmoothTables& SdlSmoothTables(int pictureWidth, int pictureHeight) {
    SdlPlatform& s = Sdl();
    const FramePlacement& p = s.placement;
    SmoothTables& t = s.smooth;
    if (t.pictureWidth != pictureWidth || t.pictureHeight != pictureHeight || t.width != p.width ||
        t.height != p.height || t.prescale != p.scale) {
        t.columns = MakeSharpAxis(pictureWidth, p.width, p.scale);
        t.rows = MakeSharpAxis(pictureHeight, p.height, p.scale);
        t.pictureWidth = pictureWidth;
        t.pictureHeight = pictureHeight;
        t.width = p.width;
        t.height = p.height;
        t.prescale = p.scale;
    }
    return t;
}

void SdlShowFrame() {
    SdlPlatform& s = Sdl();
    const std::uint32_t* pixels = BackBufferPixels();
    RowBand band = UpdateShownFrame(s, pixels);
    // A window something has disturbed since (exposed, resized, switched mode) may have lost the frame;
    // presents paced by the display must go on whatever the frame is.
    const bool whole = s.mustShow || s.vsyncPaced;
    if (whole)
        band = {0, ScreenHeight};
    s.mustShow = false;
    s.frameShown = true;
    const bool firstFrame = s.shownFrame.empty();
    // The window's first frame is the field alone, where the surround will be, black around it: the
    // surround's picture is made and drawn with the next frame, which the surface takes whole.
    const FramePlacement& p = s.placement;
    if (firstFrame && s.windowSurface && p.picture.surround && !p.smooth) {
        FramePlacement field = p;
        field.x += p.picture.fieldX * p.scale;
        field.y += p.picture.fieldY * p.scale;
        field.width = ScreenWidth * p.scale;
        field.height = ScreenHeight * p.scale;
        if (SdlSendFirstFrameOverX11({pixels, ScreenWidth, ScreenHeight, 0, ScreenHeight}, field)) {
            PacingNextDeadline(s.clock, SdlNow()); // the pace starts from it, as from any first frame
            s.mustShow = true;
            KeepFirstFrame(s, pixels);
            return;
        }
    }
    const ShownPicture picture = SdlComposePicture(pixels, band.first, band.end);
    if (picture.Unchanged() && !whole) {
        SdlWaitUntil(PacingNextDeadline(s.clock, SdlNow()));
        KeepFirstFrame(s, pixels);
        return;
    }
    const bool allRows = whole || (picture.firstRow == 0 && picture.endRow == picture.height);
    if (s.windowSurface && s.placement.smooth) {
        SdlScaleOntoWindowSurface(picture, allRows, PacingNextDeadline(s.clock, SdlNow()));
    } else if (s.windowSurface) {
        SdlWaitUntil(PacingNextDeadline(s.clock, SdlNow()));
        // The window's first frame goes ahead of its surface, which takes the whole of the next one.
        if (firstFrame && allRows && SdlSendFirstFrameOverX11(picture, p))
            s.mustShow = true;
        else
            SdlShowOnWindowSurface(picture, allRows);
    } else {
        PresentOnRenderer(s, picture, allRows, true);
    }
    KeepFirstFrame(s, pixels);
}

// The picture last composed, whole and at once: for a window uncovered while nothing new is drawn.
void SdlShowPictureAgain() {
    SdlPlatform& s = Sdl();
    const ShownPicture picture = SdlLastPicture();
    if (s.windowSurface && s.placement.smooth)
        SdlScaleOntoWindowSurface(picture, true, 0);
    else if (s.windowSurface)
        SdlShowOnWindowSurface(picture, true);
    else if (s.renderer)
        PresentOnRenderer(s, picture, true, false);
    // What the window shows is no longer the frame the present last sent.
    s.mustShow = true;
}
