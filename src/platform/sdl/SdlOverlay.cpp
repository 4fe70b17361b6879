// The executable's layer in the real window: its events taken before the game's, its drawing over the
// frame, and the frame shown again while a panel holds the game still.
#include "platform/Overlay.h"
#include "platform/OverlayKeys.h"
#include "platform/core/DrawingCore.h"
#include "platform/sdl/InputPadReading.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

constexpr bool Same(int ours, int sdls) {
    return ours == sdls;
}
static_assert(Same(OverlayKeyA, SDL_SCANCODE_A) && Same(OverlayKeyZ, SDL_SCANCODE_Z) &&
                  Same(OverlayKey1, SDL_SCANCODE_1) && Same(OverlayKey0, SDL_SCANCODE_0) &&
                  Same(OverlayKeyEscape, SDL_SCANCODE_ESCAPE) &&
                  Same(OverlayKeyEquals, SDL_SCANCODE_EQUALS) && Same(OverlayKeyF1, SDL_SCANCODE_F1) &&
                  Same(OverlayKeyF12, SDL_SCANCODE_F12) && Same(OverlayKeyDelete, SDL_SCANCODE_DELETE) &&
                  Same(OverlayKeyUp, SDL_SCANCODE_UP) && Same(OverlayKeyPadPlus, SDL_SCANCODE_KP_PLUS) &&
                  Same(OverlayKeyPadEnter, SDL_SCANCODE_KP_ENTER) &&
                  Same(OverlayKeyLeftCtrl, SDL_SCANCODE_LCTRL) && Same(OverlayKeyRightGui, SDL_SCANCODE_RGUI),
              "the layer's keys are SDL's scancodes");
static_assert(Same(OverlayPadA, SDL_CONTROLLER_BUTTON_A) && Same(OverlayPadB, SDL_CONTROLLER_BUTTON_B) &&
                  Same(OverlayPadBack, SDL_CONTROLLER_BUTTON_BACK) &&
                  Same(OverlayPadStart, SDL_CONTROLLER_BUTTON_START) &&
                  Same(OverlayPadUp, SDL_CONTROLLER_BUTTON_DPAD_UP) &&
                  Same(OverlayPadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
              "the layer's pad buttons are SDL's");

unsigned int ModifiersOf(Uint16 mod) {
    unsigned int bits = 0;
    if (mod & KMOD_SHIFT)
        bits |= OverlayShift;
    if (mod & KMOD_CTRL)
        bits |= OverlayCtrl;
    if (mod & KMOD_ALT)
        bits |= OverlayAlt;
    return bits;
}

void PointerOnFrame(int windowX, int windowY, OverlayEvent& out) {
    const FramePoint point = SdlFramePoint(windowX, windowY);
    out.x = point.x;
    out.y = point.y;
}

// The stick pushed past its dead zone, as the game reads it, is a press of the cross that way: panels
// answer the stick as they answer the cross.
bool StickAsCross(const SDL_ControllerAxisEvent& axis, OverlayEvent& out) {
    if (axis.axis != SDL_CONTROLLER_AXIS_LEFTX && axis.axis != SDL_CONTROLLER_AXIS_LEFTY)
        return false;
    const int reading = InputDeadZoned(InputScaleAxis(axis.value));
    const int side = reading < 0 ? -1 : reading > 0 ? 1 : 0;
    int& was = Sdl().stickSide[axis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1];
    const bool pushed = side != 0 && side != was;
    was = side;
    if (!pushed)
        return false;
    out.kind = OverlayEvent::PadButtonDown;
    if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        out.padButton = side < 0 ? OverlayPadLeft : OverlayPadRight;
    else
        out.padButton = side < 0 ? OverlayPadUp : OverlayPadDown;
    return true;
}

// The event as the layer sees it; false for one it never wants.
bool Translate(const SDL_Event& e, OverlayEvent& out) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.kind = e.type == SDL_KEYDOWN ? OverlayEvent::KeyDown : OverlayEvent::KeyUp;
        out.key = e.key.keysym.scancode;
        out.modifiers = ModifiersOf(e.key.keysym.mod);
        out.repeat = e.key.repeat != 0;
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
        out.kind = OverlayEvent::PadButtonDown;
        out.padButton = e.cbutton.button;
        return true;
    case SDL_CONTROLLERAXISMOTION:
        return StickAsCross(e.caxis, out);
    case SDL_MOUSEMOTION:
        out.kind = OverlayEvent::PointerMove;
        PointerOnFrame(e.motion.x, e.motion.y, out);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? OverlayEvent::PointerDown : OverlayEvent::PointerUp;
        out.button = e.button.button;
        PointerOnFrame(e.button.x, e.button.y, out);
        return true;
    case SDL_MOUSEWHEEL:
        out.kind = OverlayEvent::Wheel;
        out.button = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        return true;
    default:
        return false;
    }
}

void NoteTaken(const OverlayEvent& event, bool taken) {
    SdlPlatform& s = Sdl();
    switch (event.kind) {
    case OverlayEvent::KeyDown:
        if (taken && !event.repeat && event.key >= 0 && event.key < SDL_NUM_SCANCODES)
            s.keysTaken.set(static_cast<std::size_t>(event.key));
        break;
    case OverlayEvent::KeyUp:
        if (event.key >= 0 && event.key < SDL_NUM_SCANCODES)
            s.keysTaken.reset(static_cast<std::size_t>(event.key));
        break;
    case OverlayEvent::PadButtonDown:
        if (taken && event.padButton >= 0 && event.padButton < SDL_CONTROLLER_BUTTON_MAX)
            s.padButtonsTaken.set(static_cast<std::size_t>(event.padButton));
        break;
    case OverlayEvent::PointerDown:
        if (taken)
            s.mouseButtonsTaken |= SDL_BUTTON(event.button);
        break;
    case OverlayEvent::PointerUp:
        s.mouseButtonsTaken &= ~SDL_BUTTON(event.button);
        break;
    default:
        break;
    }
}

} // namespace

void SetOverlayLayer(OverlayLayer* layer) {
    Sdl().overlay = layer;
}

std::uint64_t OverlayNowMs() {
    return static_cast<std::uint64_t>(SdlNow() / 1000000);
}

const char* OverlayKeyName(int key) {
    return SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(key)));
}

bool SdlOverlayTakesEvent(const SDL_Event& e) {
    SdlPlatform& s = Sdl();
    if (e.type == SDL_CONTROLLERBUTTONUP && e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
        s.padButtonsTaken.reset(e.cbutton.button);
    OverlayEvent event;
    if (!s.overlay || !Translate(e, event))
        return false;
    const bool holding = s.overlay->HoldsGame();
    const bool taken = s.overlay->TakeEvent(event);
    if (holding != s.overlay->HoldsGame())
        SdlApplyVolumes(); // the music lowered under a panel
    if (taken || holding != s.overlay->HoldsGame())
        s.overlayChanged = true;
    // A stick is no button: it is never held back from the game.
    if (e.type != SDL_CONTROLLERAXISMOTION)
        NoteTaken(event, taken);
    return taken;
}

void SdlOverlayDraw() {
    SdlPlatform& s = Sdl();
    if (s.overlay)
        s.overlay->DrawOnFrame();
    const std::uint64_t now = OverlayNowMs();
    const bool shows = s.overlay && s.overlay->Shows(now);
    // The frame after the layer's last picture must go whole: the window still shows the layer on it.
    if (!shows) {
        if (s.overlayShown)
            s.mustShow = true;
        s.overlayShown = false;
        s.layerOnFrame = false;
        return;
    }
    // The game's next drawing takes the layer off the frame again, so a held game has its frame as it
    // left it without a copy of it.
    BeginLayer();
    s.overlayRedrawAt = s.overlay->Draw(now);
    EndLayer();
    s.layerOnFrame = true;
    s.overlayShown = true;
}

void SdlOverlayRedrawHeld() {
    SdlPlatform& s = Sdl();
    // Beginning takes off the layer last drawn: it is drawn anew on the game's frame alone.
    BeginLayer();
    const std::uint64_t now = OverlayNowMs();
    s.overlayShown = s.overlay->Shows(now);
    s.overlayRedrawAt = s.overlayShown ? s.overlay->Draw(now) : UINT64_MAX;
    EndLayer();
    s.layerOnFrame = true;
    s.overlayChanged = false;
    s.mustShow = true;
    SdlShowFrame();
}

bool SdlOverlayHolds() {
    SdlPlatform& s = Sdl();
    return s.overlay && s.overlay->HoldsGame();
}
