// Real input: the keyboard and the mouse as SDL last saw them, merged with pad 1.
#include "platform/Input.h"
#include "platform/sdl/InputKeyTable.h"
#include "platform/sdl/InputSources.h"
#include "platform/sdl/InputTapHooks.h"
#include "platform/sdl/SdlPlatform.h"

unsigned int ReadPadState(int source) {
    int keyCount = 0;
    const Uint8* keys = SDL_GetKeyboardState(&keyCount);
    const unsigned int pad = (source & InputSourcePadMask) == 1 ? SdlPadBits() : 0;
    const unsigned int bits = InputMergeSources(source, InputKeyboardBits(keys, keyCount), pad);
    // The mouse counts as part of the keyboard: what it presses is in the mask, so whoever records the
    // mask records the mouse's presses too.
    return TapPadBits((source & InputSourceKeyboard) ? bits | SdlPointerBits(bits) : bits);
}

int IsKeyDown(int keyCode) {
    int keyCount = 0;
    const Uint8* keys = SDL_GetKeyboardState(&keyCount);
    return TapKeyDown(keyCode, InputKeyDown(keys, keyCount, keyCode));
}
