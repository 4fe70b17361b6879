// Real input: the keyboard as SDL last saw it, merged with pad 1.
#include "platform/Input.h"
#include "platform/sdl/InputKeyTable.h"
#include "platform/sdl/InputSources.h"
#include "platform/sdl/SdlPlatform.h"

unsigned int ReadPadState(int source) {
    int keyCount = 0;
    const Uint8* keys = SDL_GetKeyboardState(&keyCount);
    const unsigned int pad = (source & InputSourcePadMask) == 1 ? SdlPadBits() : 0;
    return InputMergeSources(source, InputKeyboardBits(keys, keyCount), pad);
}

int IsKeyDown(int keyCode) {
    int keyCount = 0;
    const Uint8* keys = SDL_GetKeyboardState(&keyCount);
    return InputKeyDown(keys, keyCount, keyCode);
}
