// The mouse in the page: its buttons and steering as pad bits, as on the desktop. SDL gives the pointer in
// the canvas's own pixels, through whatever scale the page's style shows the canvas at.
#include "platform/web/WebPlatform.h"

FramePoint WebFramePoint(int canvasX, int canvasY) {
    const FramePlacement& p = Web().placement;
    return PointOnFrame(canvasX, canvasY, p.width, p.height, p.width, p.height, p);
}

void WebPointerMoved() {
    WebPlatform& s = Web();
    s.pointer.Moved(s.desktop.mouseSteering);
}

void WebPointerClicked(const SDL_MouseButtonEvent& button) {
    if (button.button != SDL_BUTTON_LEFT)
        return;
    WebPlatform& s = Web();
    s.pointer.clickedSinceRead = true;
    s.pointer.clickedAt = WebFramePoint(button.x, button.y);
}

unsigned int WebPointerBits(unsigned int keyBits) {
    WebPlatform& s = Web();
    if (!s.window || !s.desktop.mouseSteering || SDL_GetMouseFocus() != s.window)
        return 0;
    int x = 0, y = 0;
    const Uint32 buttons = SDL_GetMouseState(&x, &y) & ~s.taken.mouseButtons;
    return s.pointer.Read(WebFramePoint(x, y), (buttons & SDL_BUTTON_LMASK) != 0,
                          (buttons & SDL_BUTTON_RMASK) != 0, keyBits);
}
