// The browser's input: the keyboard and pad 1 as SDL last saw them, latched once a frame, on the desktop's
// keys.
#include "platform/Input.h"
#include "platform/sdl/InputKeyTable.h"
#include "platform/sdl/InputSources.h"
#include "platform/web/WebPlatform.h"

FrameInput ReadWebKeyboard() {
    int keyCount = 0;
    const Uint8* keys = SDL_GetKeyboardState(&keyCount);
    FrameInput input;
    input.padBits = InputMergeSources(InputKeyboardAndPad1, InputKeyboardBits(keys, keyCount), WebPadBits());
    input.escape = InputKeyDown(keys, keyCount, KeyEscape) != 0;
    return input;
}

unsigned int ReadPadState(int source) {
    // The latched bits are the keyboard's and the pad's merged, as the game always asks for both.
    return (source & InputSourceKeyboard) != 0 || (source & InputSourcePadMask) == 1 ? Web().input.padBits
                                                                                     : 0;
}

int IsKeyDown(int keyCode) {
    return keyCode == KeyEscape && Web().input.escape ? 1 : 0;
}
