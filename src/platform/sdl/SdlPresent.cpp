// Showing the frame: upload the back buffer at its scale (unless the window shows it already), then hold the
// loop to 60 frames a second.
#include "platform/Window.h"
#include "platform/core/DrawingCore.h"
#include "platform/sdl/InputTapHooks.h"
#include "platform/sdl/PresentUpload.h"
#include "platform/sdl/SdlPlatform.h"

#include <cstring>

// A frame the same as the one the window shows, in a window nothing has disturbed since, is on the
// screen already: sending it again would cost the upload and the X server's copy for nothing (the title
// and the pause menu stand still for long stretches). Presents paced by the display must go on regardless.
static bool AlreadyShown(SdlPlatform& s, const std::uint32_t* pixels) {
    const std::size_t count = static_cast<std::size_t>(ScreenWidth) * ScreenHeight;
    if (s.vsyncPaced || s.shownFrame.size() != count)
        return false;
    const std::size_t bytes = count * sizeof(std::uint32_t);
    if (!s.mustShow && std::memcmp(s.shownFrame.data(), pixels, bytes) == 0)
        return true;
    std::memcpy(s.shownFrame.data(), pixels, bytes);
    s.mustShow = false;
    return false;
}

int PresentFrame() {
    SdlPlatform& s = Sdl();
    if (!s.renderer)
        return -1;
    if (TapSkipsPresent())
        return 0;
    if (AlreadyShown(s, BackBufferPixels())) {
        SdlWaitUntil(PacingNextDeadline(s.clock, SdlNow()));
        return 0;
    }
    const SDL_Rect where{s.placement.x, s.placement.y, s.placement.width, s.placement.height};
    PresentUpload(s.renderer, s.texture, BackBufferPixels(), &where, s.letterboxed);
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
    return 0;
}
