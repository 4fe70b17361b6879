// The browser's input: the keyboard as SDL last saw it, latched once a frame, on the desktop's keys.
#include "platform/Input.h"
#include "platform/sdl/InputKeyTable.h"
#include "platform/sdl/InputSources.h"
#include "platform/web/WebPlatform.h"

FrameInput ReadWebKeyboard() {
    int keyCount = 0;
    const Uint8* keys = SDL_GetKeyboardState(&keyCount);
    FrameInput input;
    input.padBits = InputKeyboardBits(keys, keyCount);
    input.escape = InputKeyDown(keys, keyCount, KeyEscape) != 0;
    return input;
}

unsigned int ReadPadState(int source) {
    return (source & InputSourceKeyboard) != 0 ? Web().input.padBits : 0;
}

int IsKeyDown(int keyCode) {
    return keyCode == KeyEscape && Web().input.escape ? 1 : 0;
}
