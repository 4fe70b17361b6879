// The mouse: its buttons and steering as pad bits, and the pointer hidden while a stage is played.
#include "platform/sdl/PointerSteering.h"
#include "platform/sdl/SdlPlatform.h"

void SetPointerSteering(int barX, bool playing, bool paused) {
    SdlPlatform& s = Sdl();
    s.barX = barX;
    const bool wasPlaying = s.playing;
    const bool wasPaused = s.paused;
    s.playing = playing;
    s.paused = paused;
    if (paused != wasPaused)
        SdlApplyVolumes();
    // A new stage or a return from the pause waits for the pointer to move before it steers.
    if (playing && !wasPlaying)
        s.pointerSteers = false;
    SdlShowOrHidePointer();
}

void SdlPointerMoved() {
    SdlPlatform& s = Sdl();
    if (s.playing && s.desktop.mouseSteering)
        s.pointerSteers = true;
    // Off the field, a moving pointer comes back.
    if (s.pointerHidden && !s.playing) {
        SDL_ShowCursor(SDL_ENABLE);
        s.pointerHidden = false;
    }
}

void SdlShowOrHidePointer() {
    SdlPlatform& s = Sdl();
    if (s.playing && !s.pointerHidden) {
        SDL_ShowCursor(SDL_DISABLE);
        s.pointerHidden = true;
    } else if (s.paused && s.pointerHidden) {
        SDL_ShowCursor(SDL_ENABLE);
        s.pointerHidden = false;
    }
}

unsigned int SdlPointerBits(unsigned int keyAndPadBits) {
    SdlPlatform& s = Sdl();
    if (!s.window || !s.desktop.mouseSteering || SDL_GetMouseFocus() != s.window)
        return 0;
    // The keys or the pad steering take over from the pointer until it moves again.
    if (keyAndPadBits & (PadLeft | PadRight))
        s.pointerSteers = false;
    int x = 0, y = 0;
    const Uint32 buttons = SDL_GetMouseState(&x, &y) & ~s.mouseButtonsTaken;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(s.window, &windowWidth, &windowHeight);
    int drawableWidth = windowWidth, drawableHeight = windowHeight;
    SdlDrawableSize(drawableWidth, drawableHeight);
    PointerState pointer;
    pointer.frameX = PointOnFrame(x, y, windowWidth, windowHeight, drawableWidth, drawableHeight).x;
    pointer.leftButton = (buttons & SDL_BUTTON_LMASK) != 0;
    pointer.rightButton = (buttons & SDL_BUTTON_RMASK) != 0;
    pointer.steers = s.pointerSteers && s.playing;
    return PointerBits(pointer, s.barX, keyAndPadBits);
}
