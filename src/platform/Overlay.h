// The executable's layer over the game's frame: its panels, prompts and notices. The game never sees
// it: the layer takes input before the game reads it, draws on the frame after the game has drawn it,
// and while a panel is open the game stands still in PumpMessages, as it does in the background.
#pragma once

#include <cstdint>

#include "platform/Desktop.h"
#include "platform/Surround.h"

enum OverlayModifier : unsigned int {
    OverlayShift = 0x1,
    OverlayCtrl = 0x2,
    OverlayAlt = 0x4,
};

// The pad's buttons a panel may want, numbered as the layer sees them on any pad.
enum OverlayPadButton : int {
    OverlayPadA = 0,
    OverlayPadB = 1,
    OverlayPadBack = 4,
    OverlayPadStart = 6,
    OverlayPadUp = 11,
    OverlayPadDown = 12,
    OverlayPadLeft = 13,
    OverlayPadRight = 14,
};

struct OverlayEvent {
    enum Kind { KeyDown, KeyUp, PadButtonDown, PointerMove, PointerDown, PointerUp, Wheel };
    Kind kind = KeyDown;
    int key = 0; // KeyDown, KeyUp: the key's scancode (OverlayKeys.h names the ones panels use)
    unsigned int modifiers = 0; // OverlayModifier bits held with a key
    bool repeat = false;        // a key held down, repeating
    int padButton = -1;         // PadButtonDown: an OverlayPadButton (or another SDL controller button)
    int x = 0; // pointer events: the frame pixel under the pointer, which may lie off the frame
    int y = 0;
    int button = 0; // PointerDown, PointerUp: 1 left, 2 middle, 3 right; Wheel: steps, up positive
};

class OverlayLayer {
  public:
    virtual ~OverlayLayer() = default;

    // Every key, pad button and pointer event, before the game or the platform's own keys see it; true
    // when the layer took it.
    virtual bool TakeEvent(const OverlayEvent& event) = 0;
    // True while a panel or prompt holds the game still.
    virtual bool HoldsGame() const = 0;
    // True when the layer has something on screen at `nowMs` (the platform's millisecond clock):
    // the frame is then copied and drawn over before it is shown.
    virtual bool Shows(std::uint64_t nowMs) const = 0;
    // Draws what belongs with the game's frame itself (the race's ghost) on it, before the frame is kept
    // for a held game: drawn once a frame the game runs, never again while it is held, and costing no
    // copy of the frame when nothing else shows.
    virtual void DrawOnFrame() {}
    // Draws over the game's frame, in the back buffer, with the drawing operations of Draw.h. Returns
    // when its picture next changes by itself (a notice running out), UINT64_MAX for never: a held game
    // draws it again only then or after an event.
    virtual std::uint64_t Draw(std::uint64_t nowMs) = 0;
    // What the game reads: the buttons of the keys, pad and pointer, and the Escape key. The layer may
    // hold them back or press buttons of its own; what it returns is what a recording keeps.
    virtual unsigned int PadBits(unsigned int real) = 0;
    virtual bool EscapeDown(bool real) = 0;
    // Draws the surround (Surround.h) when the window shows it, each time a frame is shown, before the
    // frame goes into it: only what changed since the last call, unless `place.fresh`.
    virtual void DrawSurround(const SurroundPlace& place, std::uint64_t nowMs) {
        (void)place;
        (void)nowMs;
    }
    // A platform key (fullscreen, mute, volume, scale) changed the desktop settings.
    virtual void DesktopChanged(const DesktopSettings& before, const DesktopSettings& after) = 0;
};

// The layer the real window draws and asks; none (nullptr) by default. The headless backend has none.
void SetOverlayLayer(OverlayLayer* layer);

// Milliseconds on the platform's monotonic clock, as the layer's calls are given them.
std::uint64_t OverlayNowMs();

// The name of a key's scancode as the keyboard's layout prints it ("Z", "Left"), for panels that show
// the keys; empty for none.
const char* OverlayKeyName(int key);
