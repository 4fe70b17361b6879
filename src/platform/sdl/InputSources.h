// Which devices ReadPadState's argument asks for, and how their bits come together.
#pragma once

// The keyboard is asked for by this bit, pads by their number in the low bits (only pad 1 exists).
constexpr int InputSourceKeyboard = 0x1000;
constexpr int InputSourcePadMask = 0x0FFF;

// The keyboard's and pad 1's bits merged by OR, each only when the source asks for it: a key and the
// pad can each hold a bit, and neither cancels the other.
constexpr unsigned int InputMergeSources(int source, unsigned int keyboardBits, unsigned int pad1Bits) {
    unsigned int bits = 0;
    if (source & InputSourceKeyboard)
        bits |= keyboardBits;
    if ((source & InputSourcePadMask) == 1)
        bits |= pad1Bits;
    return bits;
}
