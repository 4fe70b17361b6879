// Window events: closing, focus (the game stands still in the background), size, the platform's own
// keys, the pointer, and pads coming and going.
#include "platform/Window.h"
#include "platform/audio/SoundReadAhead.h"
#include "platform/audio/TimingLog.h"
#include "platform/sdl/InputTapHooks.h"
#include "platform/sdl/SdlPlatform.h"

static void HandleEvent(const SDL_Event& e) {
    // A window that moves or resizes under a still pointer reports it as moved: not the player's hand.
    if (e.type == SDL_MOUSEMOTION && !SdlPointerMovedOnScreen(e.motion))
        return;
    if (TapTakesEvent(e) || SdlOverlayTakesEvent(e))
        return;
    SdlPlatform& s = Sdl();
    switch (e.type) {
    case SDL_QUIT:
        s.closed = true;
        break;
    case SDL_WINDOWEVENT:
        s.mustShow = true;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            s.closed = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            s.focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            SdlApplyVolumes();
        }
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            SdlPlaceFrame();
        if (e.window.event == SDL_WINDOWEVENT_MOVED && s.frameShown)
            SdlPointerPlacedAnew();
        break;
    case SDL_KEYDOWN:
        SdlHandlePlatformKey(e.key);
        break;
    case SDL_MOUSEMOTION:
        SdlPointerMoved();
        break;
    case SDL_MOUSEBUTTONDOWN:
        SdlPointerClicked(e.button);
        break;
    case SDL_JOYDEVICEADDED:
        SdlOpenPad(e.jdevice.which); // becomes pad 1 only while none is attached
        break;
    case SDL_JOYDEVICEREMOVED:
        if (e.jdevice.which == s.padId)
            SdlClosePad();
        break;
    default:
        break;
    }
}

int PumpMessages() {
    SdlPlatform& s = Sdl();
    if (s.closed)
        return -1;
    LogFrameTiming();
    if (s.frameShown && !s.startFinished)
        SdlFinishStart();
    // Sounds read since come in at once, not only as they first play.
    TakeInReadSounds(false);
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(e);
    // In the background, while a watched run is paused or while a panel is open, the whole game waits
    // here; the sound goes on in its own thread. A panel is drawn again as it changes.
    while ((!s.focused || TapHolds() || SdlOverlayHolds()) && !s.closed) {
        if (SDL_WaitEventTimeout(&e, 25))
            HandleEvent(e);
        while (SDL_PollEvent(&e))
            HandleEvent(e);
        if (SdlOverlayHolds() && !s.closed && s.overlayFrame.RedrawDue(OverlayNowMs()))
            SdlOverlayRedrawHeld();
    }
    return TapPumped(s.closed ? -1 : 0);
}
