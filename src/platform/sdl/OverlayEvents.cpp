// SDL's events as the executable's layer sees them: keys by scancode, the stick as the cross, the pointer on
// the frame; and what the layer took, held back from the game until it is let go.
#include "platform/sdl/OverlayEvents.h"

#include "platform/OverlayKeys.h"
#include "platform/sdl/InputPadReading.h"

namespace {

// Both sides come in as int, so one of the layer's constants can be compared with an SDL
// enumerator whatever their own types are.
constexpr bool Same(int ours, int sdls) {
    return ours == sdls;
}
// Translate copies SDL's scancode into the event's key unconverted, and SdlOverlayKeyName casts it
// straight back, so the two numberings must agree. A mismatch in one of these samples stops the
// build.
static_assert(Same(OverlayKeyA, SDL_SCANCODE_A) && Same(OverlayKeyZ, SDL_SCANCODE_Z) &&
                  Same(OverlayKey1, SDL_SCANCODE_1) && Same(OverlayKey0, SDL_SCANCODE_0) &&
                  Same(OverlayKeyEscape, SDL_SCANCODE_ESCAPE) &&
                  Same(OverlayKeyEquals, SDL_SCANCODE_EQUALS) && Same(OverlayKeyF1, SDL_SCANCODE_F1) &&
                  Same(OverlayKeyF12, SDL_SCANCODE_F12) && Same(OverlayKeyDelete, SDL_SCANCODE_DELETE) &&
                  Same(OverlayKeyUp, SDL_SCANCODE_UP) && Same(OverlayKeyPadPlus, SDL_SCANCODE_KP_PLUS) &&
                  Same(OverlayKeyPadEnter, SDL_SCANCODE_KP_ENTER) &&
                  Same(OverlayKeyLeftCtrl, SDL_SCANCODE_LCTRL) && Same(OverlayKeyRightGui, SDL_SCANCODE_RGUI),
              "the layer's keys are SDL's scancodes");
// Button numbers also pass through unconverted, and NoteTaken uses them as places in a bitset
// sized by SDL's count.
static_assert(Same(OverlayPadA, SDL_CONTROLLER_BUTTON_A) && Same(OverlayPadB, SDL_CONTROLLER_BUTTON_B) &&
                  Same(OverlayPadBack, SDL_CONTROLLER_BUTTON_BACK) &&
                  Same(OverlayPadStart, SDL_CONTROLLER_BUTTON_START) &&
                  Same(OverlayPadUp, SDL_CONTROLLER_BUTTON_DPAD_UP) &&
                  Same(OverlayPadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
              "the layer's pad buttons are SDL's");

// Each KMOD mask covers the left and the right key, so either one sets the layer's single bit.
// Lock keys such as Caps Lock are dropped.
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

// The point is passed on unclamped, so the layer may receive coordinates outside the frame.
void PointerOnFrame(FramePointOf toFrame, int windowX, int windowY, OverlayEvent& out) {
    const FramePoint point = toFrame(windowX, windowY);
    out.x = point.x;
    out.y = point.y;
}

// The stick pushed past its dead zone, as the game reads it, is a press of the cross that way: panels
// answer the stick as they answer the cross.
bool StickAsCross(const SDL_ControllerAxisEvent& axis, int stickSide[2], OverlayEvent& out) {
    if (axis.axis != SDL_CONTROLLER_AXIS_LEFTX && axis.axis != SDL_CONTROLLER_AXIS_LEFTY)
        return false;
    // An axis value of 11000 scales to 335, inside the dead zone of 350, and gives side 0; 12000
    // scales to 366 and gives side 1.
    const int reading = InputDeadZoned(InputScaleAxis(axis.value));
    const int side = reading < 0 ? -1 : reading > 0 ? 1 : 0;
    int& was = stickSide[axis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1];
    // A held stick sends many motion events, but only a change to a new side counts: 0 to 1 and 1
    // to -1 are presses, 1 to 1 and 1 to 0 are not.
    const bool pushed = side != 0 && side != was;
    // Stored even when nothing is pressed, so a return to the centre lets the next push the same
    // way count again.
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
bool Translate(const SDL_Event& e, FramePointOf toFrame, int stickSide[2], OverlayEvent& out) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.kind = e.type == SDL_KEYDOWN ? OverlayEvent::KeyDown : OverlayEvent::KeyUp;
        out.key = e.key.keysym.scancode;
        out.modifiers = ModifiersOf(e.key.keysym.mod);
        out.repeat = e.key.repeat != 0;
        return true;
    // Only the press is translated; OfferOverlayEvent handles the release itself.
    case SDL_CONTROLLERBUTTONDOWN:
        out.kind = OverlayEvent::PadButtonDown;
        out.padButton = e.cbutton.button;
        return true;
    case SDL_CONTROLLERAXISMOTION:
        return StickAsCross(e.caxis, stickSide, out);
    case SDL_MOUSEMOTION:
        out.kind = OverlayEvent::PointerMove;
        PointerOnFrame(toFrame, e.motion.x, e.motion.y, out);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? OverlayEvent::PointerDown : OverlayEvent::PointerUp;
        out.button = e.button.button;
        PointerOnFrame(toFrame, e.button.x, e.button.y, out);
        return true;
    case SDL_MOUSEWHEEL:
        out.kind = OverlayEvent::Wheel;
        // SDL negates the wheel's values when the direction is flipped, so negating them again
        // gives one sign for one turn of the wheel.
        out.button = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        return true;
    default:
        return false;
    }
}

void NoteTaken(const OverlayEvent& event, bool taken, OverlayTakes& s) {
    switch (event.kind) {
    case OverlayEvent::KeyDown:
        // A repeat doesn't mark the key: one that went down before the layer wanted it stays
        // visible to the game. The range check keeps bitset's set from throwing.
        if (taken && !event.repeat && event.key >= 0 && event.key < SDL_NUM_SCANCODES)
            s.keys.set(static_cast<std::size_t>(event.key));
        break;
    case OverlayEvent::KeyUp:
        // Cleared whether or not the layer took the release, or the key would stay hidden from the
        // game.
        if (event.key >= 0 && event.key < SDL_NUM_SCANCODES)
            s.keys.reset(static_cast<std::size_t>(event.key));
        break;
    case OverlayEvent::PadButtonDown:
        if (taken && event.padButton >= 0 && event.padButton < SDL_CONTROLLER_BUTTON_MAX)
            s.padButtons.set(static_cast<std::size_t>(event.padButton));
        break;
    case OverlayEvent::PointerDown:
        // SDL numbers mouse buttons from 1, and SDL_BUTTON turns button 3 into bit 2, the value 4.
        if (taken)
            s.mouseButtons |= SDL_BUTTON(event.button);
        break;
    case OverlayEvent::PointerUp:
        s.mouseButtons &= ~SDL_BUTTON(event.button);
        break;
    default:
        break;
    }
}

} // namespace

bool OfferOverlayEvent(OverlayLayer* layer, const SDL_Event& e, FramePointOf toFrame, OverlayTakes& takes,
                       bool& holdChanged, bool& redraw) {
    // This is reset on each call, while redraw is only ever raised, so a caller can gather it over
    // several events.
    holdChanged = false;
    // This comes before the early return because Translate refuses button releases; placed later,
    // a taken button would never be let go.
    if (e.type == SDL_CONTROLLERBUTTONUP && e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
        takes.padButtons.reset(e.cbutton.button);
    OverlayEvent event;
    if (!layer || !Translate(e, toFrame, takes.stickSide, event))
        return false;
    // Read before TakeEvent, since the event itself may change whether the layer holds the game.
    const bool holding = layer->HoldsGame();
    const bool taken = layer->TakeEvent(event);
    holdChanged = holding != layer->HoldsGame();
    if (taken || holdChanged)
        redraw = true;
    // A stick is no button: it is never held back from the game.
    if (e.type != SDL_CONTROLLERAXISMOTION)
        NoteTaken(event, taken, takes);
    return taken;
}

const Uint8* KeysLessTaken(const Uint8* keys, int& keyCount, const OverlayTakes& takes) {
    // With nothing taken, the caller gets its own array back and keyCount is untouched.
    if (takes.keys.none())
        return keys;
    // The static buffer outlives the call, but the next masked call overwrites it.
    static Uint8 masked[SDL_NUM_SCANCODES];
    // The lowered count goes back to the caller through the reference, matching the buffer's
    // length.
    keyCount = keyCount < SDL_NUM_SCANCODES ? keyCount : SDL_NUM_SCANCODES;
    for (int k = 0; k < keyCount; ++k)
        masked[k] = takes.keys.test(static_cast<std::size_t>(k)) ? 0 : keys[k];
    return masked;
}

// The string belongs to SDL; copy it to keep it past the next call. A key without a name gives an
// empty string.
const char* SdlOverlayKeyName(int key) {
    return SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(key)));
}
