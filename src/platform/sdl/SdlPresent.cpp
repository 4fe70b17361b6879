// Showing the frame: upload the back buffer at its scale, then hold the loop to 60 frames a second.
#include "platform/Window.h"
#include "platform/core/DrawingCore.h"
#include "platform/sdl/InputTapHooks.h"
#include "platform/sdl/PresentUpload.h"
#include "platform/sdl/SdlPlatform.h"

int PresentFrame() {
    SdlPlatform& s = Sdl();
    if (!s.renderer)
        return -1;
    if (TapSkipsPresent())
        return 0;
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
