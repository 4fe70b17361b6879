// The keyboard and pad 1 as one bit mask, and the Escape key.
#pragma once

// The bits of ReadPadState's mask that the game reads.
enum PadBit : unsigned int {
    PadDown = 0x1,
    PadLeft = 0x2,
    PadRight = 0x4,
    PadUp = 0x8,
    PadA = 0x10,
    PadB = 0x20,
    PadL = 0x400,
};

// ReadPadState's argument: the keyboard together with pad 1.
constexpr int InputKeyboardAndPad1 = 0x1001;
// IsKeyDown's code for Escape.
constexpr int KeyEscape = 0x01;

// The keys and pad 1 merged by OR, read at the moment of the call.
unsigned int ReadPadState(int source);
// 1 while the key with that keyboard scan code is down, else 0.
int IsKeyDown(int keyCode);
