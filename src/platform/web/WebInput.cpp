// The browser's input: the keyboard on the player's keys and pad 1 as SDL last saw them, less what the
// executable's layer took, with the mouse; latched once a frame and handed through the layer as on the
// desktop.
#include "platform/Input.h"
#include "platform/sdl/InputKeyTable.h"
#include "platform/sdl/InputSources.h"
#include "platform/web/WebPlatform.h"

FrameInput ReadWebKeyboard() {
    WebPlatform& s = Web();
    int keyCount = 0;
    const Uint8* keys = KeysLessTaken(SDL_GetKeyboardState(&keyCount), keyCount, s.taken);
    FrameInput input;
    const unsigned int keyBits = InputMergeSources(
        InputKeyboardAndPad1, InputKeyboardBits(keys, keyCount, s.keyAssignment), WebPadBits());
    // The mouse counts as part of the keyboard, so a recording keeps what it pressed.
    const unsigned int read = keyBits | WebPointerBits(keyBits);
    input.padBits = s.overlay ? s.overlay->PadBits(read) : read;
    const bool escape = InputKeyDown(keys, keyCount, KeyEscape) != 0;
    input.escape = s.overlay ? s.overlay->EscapeDown(escape) : escape;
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
