// The pointer as pad bits: a left click is A, a right click B, and while a stage is played the pointer
// presses Left or Right until the bar's centre is under it. The game sees only buttons, so the bar still
// moves by its own steps and a recorded mouse game replays as an ordinary button script.
#pragma once

#include "platform/Input.h"

// No press within this many pixels of the bar's centre: half the bar's step, so a step never overshoots
// into a press the other way. A held A doubles the step, and the dead zone with it.
constexpr int PointerDeadZone = 4;
constexpr int PointerFastDeadZone = 8;

struct PointerState {
    int frameX = 0; // the frame column under the pointer
    bool leftButton = false;
    bool rightButton = false;
    bool steers = false; // over the window, moved since the keys last steered, and a stage is played
};

// The pointer's bits, given the keys' and pad's (`otherBits`), with which they are merged by OR.
constexpr unsigned int PointerBits(const PointerState& pointer, int barX, unsigned int otherBits) {
    unsigned int bits = 0;
    if (pointer.leftButton)
        bits |= PadA;
    if (pointer.rightButton)
        bits |= PadB;
    if (pointer.steers) {
        const int dead = ((bits | otherBits) & PadA) ? PointerFastDeadZone : PointerDeadZone;
        if (pointer.frameX < barX - dead)
            bits |= PadLeft;
        else if (pointer.frameX > barX + dead)
            bits |= PadRight;
    }
    return bits;
}
