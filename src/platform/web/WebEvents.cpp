// The page's events: each to the executable's layer first, then the platform's own keys (mute, volume)
// and the pointer; and the layer's drawing over a held game. The browser calls the page back
// between frames, so the game never waits here: a held game is drawn again from the animation frame.
#include <emscripten.h>

#include "platform/Overlay.h"
#include "platform/sdl/PlatformKeys.h"
#include "platform/web/WebPlatform.h"

namespace {

// Fullscreen is the browser's own (its F11, or the page's button): only a gesture may ask for it.
void HandlePlatformKey(const SDL_KeyboardEvent& key) {
    if (key.repeat)
        return;
    const PlatformKey action = PlatformKeyOf(key.keysym.scancode, key.keysym.mod);
    if (action == PlatformKey::None || action == PlatformKey::ToggleFullscreen)
        return;
    WebPlatform& s = Web();
    const DesktopSettings before = s.desktop;
    s.desktop = AfterPlatformKey(before, action);
    WebApplyVolumes();
    s.desktopChanged = true;
    if (s.overlay) {
        s.overlay->DesktopChanged(before, s.desktop);
        s.overlayFrame.changed = true;
    }
}

void HandleEvent(const SDL_Event& e) {
    WebPlatform& s = Web();
    WebPadEvent(e); // pads coming and going
    bool holdChanged = false;
    // A watched run's buttons are its recording's: the layer still takes its keys (the options).
    const bool taken =
        OfferOverlayEvent(s.overlay, e, WebFramePoint, s.taken, holdChanged, s.overlayFrame.changed);
    if (holdChanged)
        WebApplyVolumes(); // the music lowered under a panel
    if (taken)
        return;
    switch (e.type) {
    case SDL_KEYDOWN:
        HandlePlatformKey(e.key);
        break;
    case SDL_MOUSEMOTION:
        WebPointerMoved();
        break;
    case SDL_MOUSEBUTTONDOWN:
        WebPointerClicked(e.button);
        break;
    default:
        break;
    }
}

} // namespace

void SetOverlayLayer(OverlayLayer* layer) {
    Web().overlay = layer;
}

std::uint64_t OverlayNowMs() {
    return static_cast<std::uint64_t>(emscripten_get_now());
}

const char* OverlayKeyName(int key) {
    return SdlOverlayKeyName(key);
}

void WebTakeEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

bool WebOverlayHolds() {
    const WebPlatform& s = Web();
    return s.overlay && s.overlay->HoldsGame();
}

void WebRedrawHeld() {
    WebPlatform& s = Web();
    if (!s.overlay || !s.overlayFrame.RedrawDue(OverlayNowMs()))
        return;
    s.overlayFrame.RedrawHeld(*s.overlay, OverlayNowMs());
    WebShowFrame();
}

bool WebHoldsGame() {
    WebTakeEvents();
    if (!WebOverlayHolds())
        return false;
    WebRedrawHeld();
    return true;
}
