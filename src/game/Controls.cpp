// Decoding the pad bits and latching the buttons at the end of each frame.
#include "game/Controls.h"

#include "platform/Input.h"

namespace {
int Bit(unsigned int bits, unsigned int mask) {
    return (bits & mask) != 0 ? 1 : 0;
}
} // namespace

void DecodeButtons(ButtonFlags& down, unsigned int padBits) {
    down.A = Bit(padBits, PadA);
    down.B = Bit(padBits, PadB);
    down.Up = Bit(padBits, PadUp);
    down.Down = Bit(padBits, PadDown);
    down.Left = Bit(padBits, PadLeft);
    down.Right = Bit(padBits, PadRight);
    down.L = Bit(padBits, PadL);
}

void LatchButtons(GameState& state) {
    state.HeldLast.A = state.ButtonsDown.A;
    state.HeldLast.B = state.ButtonsDown.B;
    state.HeldLast.Up = state.ButtonsDown.Up;
    state.HeldLast.Down = state.ButtonsDown.Down;
    state.HeldLast.L = state.ButtonsDown.L;
}
