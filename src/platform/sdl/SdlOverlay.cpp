// The executable's layer in the real window: its events taken before the game's, its drawing over the
// frame, and the frame shown again while a panel holds the game still.
#include "platform/Overlay.h"
#include "platform/sdl/OverlayEvents.h"
#include "platform/sdl/SdlPlatform.h"

// The pointer is kept, not the object, so the layer must outlive its use here; null means no
// layer.
void SetOverlayLayer(OverlayLayer* layer) {
    Sdl().overlay = layer;
}

std::uint64_t OverlayNowMs() {
    // Nanoseconds to whole milliseconds, rounded down: 2,500,000 gives 2.
    return static_cast<std::uint64_t>(SdlNow() / 1000000);
}

const char* OverlayKeyName(int key) {
    return SdlOverlayKeyName(key);
}

bool SdlOverlayTakesEvent(const SDL_Event& e) {
    SdlPlatform& s = Sdl();
    bool holdChanged = false;
    const bool taken =
        OfferOverlayEvent(s.overlay, e, SdlFramePoint, s.taken, holdChanged, s.overlayFrame.changed);
    if (holdChanged)
        SdlApplyVolumes(); // the music lowered under a panel
    return taken;
}

void SdlOverlayDraw() {
    SdlPlatform& s = Sdl();
    if (s.overlayFrame.DrawOver(s.overlay, OverlayNowMs()))
        s.mustShow = true;
}

void SdlOverlayRedrawHeld() {
    SdlPlatform& s = Sdl();
    s.overlayFrame.RedrawHeld(*s.overlay, OverlayNowMs());
    s.mustShow = true;
    SdlShowFrame();
}

bool SdlOverlayHolds() {
    SdlPlatform& s = Sdl();
    return s.overlay && s.overlay->HoldsGame();
}
