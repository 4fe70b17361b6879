// Real input: the keyboard as SDL last saw it, merged with pad 1.
#include "platform/Input.h"
#include "platform/sdl/InputKeyTable.h"
#include "platform/sdl/SdlPlatform.h"

// Asks for the keyboard in its top bits, pads by number in its low bits (only pad 1 exists).
constexpr int SourceKeyboard = 0x1000;
constexpr int SourcePadMask = 0x0FFF;

unsigned int ReadPadState(int source) {
    unsigned int bits = 0;
    if (source & SourceKeyboard) {
        int keyCount = 0;
        const Uint8* keys = SDL_GetKeyboardState(&keyCount);
        bits |= InputKeyboardBits(keys, keyCount);
    }
    if ((source & SourcePadMask) == 1)
        bits |= SdlPadBits();
    return bits;
}

int IsKeyDown(int keyCode) {
    int keyCount = 0;
    const Uint8* keys = SDL_GetKeyboardState(&keyCount);
    return InputKeyDown(keys, keyCount, keyCode);
}
