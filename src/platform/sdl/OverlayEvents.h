// SDL's events as the executable's layer sees them, and what the layer took of them, for any backend on
// SDL: the window's and the page's alike.
#pragma once

#include <SDL.h>

#include <bitset>

#include "platform/Overlay.h"
#include "platform/sdl/DisplayScaling.h"

// Keys, pad buttons and mouse buttons the layer took as they went down: the game does not see them held
// until they are let go, so a key that closes a panel never reaches the game as well.
struct OverlayTakes {
    std::bitset<SDL_NUM_SCANCODES> keys;
    std::bitset<SDL_CONTROLLER_BUTTON_MAX> padButtons;
    unsigned int mouseButtons = 0;
    int stickSide[2] = {0, 0}; // the side pad 1's stick was last pushed to along x and y: -1, 0 or 1
};

// The frame pixel under a point of the window (or the canvas), which may lie off the frame.
using FramePointOf = FramePoint (*)(int windowX, int windowY);

// Gives the event to `layer` (none: nothing is taken); true when it took it. `holdChanged` tells whether
// the layer began or ended holding the game; `redraw` is set when the layer's picture changed.
bool OfferOverlayEvent(OverlayLayer* layer, const SDL_Event& e, FramePointOf toFrame, OverlayTakes& takes,
                       bool& holdChanged, bool& redraw);

// SDL's keyboard state less the keys the layer took; `keyCount` as SDL_GetKeyboardState gives it.
const Uint8* KeysLessTaken(const Uint8* keys, int& keyCount, const OverlayTakes& takes);

// The layer's name for a key's scancode, as the keyboard's layout prints it.
const char* SdlOverlayKeyName(int key);
