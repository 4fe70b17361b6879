// The pad bits as this frame's button flags, the newly-pressed test and the end-of-frame latch.
#pragma once

#include "game/GameState.h"

// Each flag becomes 1 when its bit is set in `padBits`, else 0.
void DecodeButtons(ButtonFlags& down, unsigned int padBits);

// Down in this frame and not in the previous one.
constexpr bool NewlyPressed(int down, int heldLast) {
    return down != 0 && heldLast == 0;
}

inline bool NewlyPressedA(const GameState& s) {
    return NewlyPressed(s.ButtonsDown.A, s.HeldLast.A);
}
inline bool NewlyPressedB(const GameState& s) {
    return NewlyPressed(s.ButtonsDown.B, s.HeldLast.B);
}
inline bool NewlyPressedUp(const GameState& s) {
    return NewlyPressed(s.ButtonsDown.Up, s.HeldLast.Up);
}
inline bool NewlyPressedDown(const GameState& s) {
    return NewlyPressed(s.ButtonsDown.Down, s.HeldLast.Down);
}
inline bool NewlyPressedL(const GameState& s) {
    return NewlyPressed(s.ButtonsDown.L, s.HeldLast.L);
}

// The five latched buttons take this frame's values; Left and Right have no latch.
void LatchButtons(GameState& state);
