// The pointer on a menu as pad bits: over an entry it steps the cursor there with Up and Down, pressed
// in one frame and let go in the next as a player's keys would, and a click waits until the cursor is on
// the entry clicked, then presses A. The game sees only buttons, so a recording stays a button script.
// No SDL here, so it can be tested alone.
#pragma once

#include "platform/Input.h"

// What the pointer carries from one frame to the next on a menu.
struct MenuPointerState {
    int target = -1;         // the entry the cursor is being taken to; -1 for none
    bool clickWaits = false; // A is pressed once the cursor is on the target
    bool follows = false; // the pointer moved over the menu since the keys or the pad last moved the cursor
    unsigned int pressed = 0; // what the pointer pressed in the last frame
};

// This frame's pointer on the menu.
struct MenuPointerInput {
    int entryUnder = -1;        // the entry under the pointer, -1 for none
    bool moved = false;         // the pointer moved since the last frame
    bool clicked = false;       // the left button went down since the last frame (at the pointer)
    int cursor = 0;             // the menu's cursor, as the last frame left it
    int count = 0;              // its entries; the cursor wraps around from either end
    unsigned int otherBits = 0; // the keys' and the pad's bits this frame
};

// The pointer's bits for this frame, to merge by OR with the keys' and the pad's.
constexpr unsigned int MenuPointerBits(MenuPointerState& state, const MenuPointerInput& in) {
    // The keys or the pad moving the cursor take over from the pointer, and drop a click still waiting.
    if (in.otherBits & (PadUp | PadDown | PadA)) {
        state.follows = false;
        state.target = -1;
        state.clickWaits = false;
    }
    if (in.moved)
        state.follows = true;
    if (in.clicked && in.entryUnder >= 0) {
        state.target = in.entryUnder;
        state.clickWaits = true;
    } else if (state.follows && !state.clickWaits && in.entryUnder >= 0) {
        state.target = in.entryUnder;
    }
    unsigned int bits = 0;
    // A press is seen only after a frame without it, so each press is let go for a frame.
    if (state.pressed == 0 && state.target >= 0 && state.target < in.count) {
        if (state.target != in.cursor) {
            const int down = (state.target - in.cursor + in.count) % in.count;
            bits = down <= in.count - down ? PadDown : PadUp;
        } else if (state.clickWaits) {
            bits = PadA;
            state.clickWaits = false;
        }
    }
    state.pressed = bits;
    return bits;
}
