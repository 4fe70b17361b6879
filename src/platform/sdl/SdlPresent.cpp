// Showing the frame: upload the rows that differ from the frame the window shows (none, often), then
// hold the loop to 60 frames a second.
#include "platform/Window.h"
#include "platform/core/DrawingCore.h"
#include "platform/core/PageFaults.h"
#include "platform/sdl/InputTapHooks.h"
#include "platform/sdl/PresentUpload.h"
#include "platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <cstring>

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

// Uploads the band through the renderer and presents it, on the display's blank where that paces the loop.
void PresentOnRenderer(SdlPlatform& s, const std::uint32_t* pixels, RowBand band) {
    const SDL_Rect where{s.placement.x, s.placement.y, s.placement.width, s.placement.height};
    const SDL_Rect rows{0, band.first, ScreenWidth, band.end - band.first};
    PresentUpload(s.renderer, s.texture, pixels, rows, &where, s.letterboxed);
    if (!s.vsyncPaced)
        SdlWaitUntil(PacingNextDeadline(s.clock, SdlNow()));
    SDL_RenderPresent(s.renderer);
    if (s.vsyncPaced) {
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

void SdlShowFrame() {
    SdlPlatform& s = Sdl();
    const std::uint32_t* pixels = BackBufferPixels();
    RowBand band = UpdateShownFrame(s, pixels);
    // A window something has disturbed since (exposed, resized, switched mode) may have lost the frame;
    // presents paced by the display must go on whatever the frame is.
    if (s.mustShow || s.vsyncPaced)
        band = {0, ScreenHeight};
    s.mustShow = false;
    s.frameShown = true;
    if (band.Empty()) {
        SdlWaitUntil(PacingNextDeadline(s.clock, SdlNow()));
        return;
    }
    if (s.windowSurface) {
        SdlWaitUntil(PacingNextDeadline(s.clock, SdlNow()));
        const bool whole = band.first == 0 && band.end == ScreenHeight;
        // The window's first frame goes ahead of its surface, which takes the whole of the next one.
        if (s.shownFrame.empty() && whole && SdlSendFirstFrameOverX11(pixels))
            s.mustShow = true;
        else
            SdlShowOnWindowSurface(pixels, band.first, band.end, whole);
    } else {
        PresentOnRenderer(s, pixels, band);
    }
    // The first frame is kept for comparison only once it is on its way: the copy is the first write to
    // that memory, a few milliseconds the first frame need not wait for.
    if (s.shownFrame.empty()) {
        const std::size_t framePixels = static_cast<std::size_t>(ScreenWidth) * ScreenHeight;
        ReserveMapped(s.shownFrame, framePixels);
        s.shownFrame.assign(pixels, pixels + framePixels);
    }
}
