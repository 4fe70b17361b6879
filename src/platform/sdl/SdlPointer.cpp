// The mouse: its buttons and steering as pad bits, and the pointer hidden while a stage is played.
#include "platform/sdl/PointerSteering.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

// How long after the window was last placed, moved or sized a motion is taken for the window's own.
constexpr PacingNanos PointerRestAfterPlacing = 300'000'000;

} // namespace

FramePoint SdlFramePoint(int windowX, int windowY) {
    SdlPlatform& s = Sdl();
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(s.window, &windowWidth, &windowHeight);
    int drawableWidth = windowWidth, drawableHeight = windowHeight;
    SdlDrawableSize(drawableWidth, drawableHeight);
    return PointOnFrame(windowX, windowY, windowWidth, windowHeight, drawableWidth, drawableHeight,
                        s.placement);
}

void SetPointerSteering(int barX, bool playing, bool paused) {
    SdlPlatform& s = Sdl();
    if (s.pointer.Tell(barX, playing, paused))
        SdlApplyVolumes();
    SdlShowOrHidePointer();
}

void SetPointerMenu(const PointerMenuEntry* entries, int count, int cursor) {
    Sdl().pointer.SetMenu(entries, count, cursor);
}

void SdlPointerPlacedAnew() {
    SdlPlatform& s = Sdl();
    s.pointer.steers = false;
    s.pointerRestsUntil = SdlNow() + PointerRestAfterPlacing;
}

bool SdlPointerMovedOnScreen(const SDL_MouseMotionEvent& motion) {
    SdlPlatform& s = Sdl();
    int left = 0, top = 0;
    SDL_GetWindowPosition(s.window, &left, &top);
    const int x = left + motion.x, y = top + motion.y;
    const bool moved = x != s.pointerScreenX || y != s.pointerScreenY;
    s.pointerScreenX = x;
    s.pointerScreenY = y;
    // While the window manager moves and sizes the window, the motions it makes come against window
    // positions SDL may not know yet: none of them is the player's.
    return moved && SdlNow() >= s.pointerRestsUntil;
}

void SdlPointerClicked(const SDL_MouseButtonEvent& button) {
    SdlPlatform& s = Sdl();
    if (button.button != SDL_BUTTON_LEFT)
        return;
    s.pointer.clickedSinceRead = true;
    s.pointer.clickedAt = SdlFramePoint(button.x, button.y);
}

void SdlPointerMoved() {
    SdlPlatform& s = Sdl();
    s.pointer.Moved(s.desktop.mouseSteering);
    // Off the field, a moving pointer comes back.
    if (s.pointerHidden && !s.pointer.playing) {
        SDL_ShowCursor(SDL_ENABLE);
        s.pointerHidden = false;
    }
}

void SdlShowOrHidePointer() {
    SdlPlatform& s = Sdl();
    if (s.pointer.playing && !s.pointerHidden) {
        SDL_ShowCursor(SDL_DISABLE);
        s.pointerHidden = true;
    } else if (s.pointer.paused && s.pointerHidden) {
        SDL_ShowCursor(SDL_ENABLE);
        s.pointerHidden = false;
    }
}

unsigned int SdlPointerBits(unsigned int keyAndPadBits) {
    SdlPlatform& s = Sdl();
    if (!s.window || !s.desktop.mouseSteering || SDL_GetMouseFocus() != s.window)
        return 0;
    int x = 0, y = 0;
    const Uint32 buttons = SDL_GetMouseState(&x, &y) & ~s.taken.mouseButtons;
    return s.pointer.Read(SdlFramePoint(x, y), (buttons & SDL_BUTTON_LMASK) != 0,
                          (buttons & SDL_BUTTON_RMASK) != 0, keyAndPadBits);
}
