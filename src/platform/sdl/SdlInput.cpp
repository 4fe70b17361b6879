// Real input: the keyboard and the mouse as SDL last saw them, merged with pad 1.
#include "platform/Input.h"
#include "platform/sdl/InputKeyTable.h"
#include "platform/sdl/InputSources.h"
#include "platform/sdl/InputTapHooks.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

// The keyboard as SDL sees it, less the keys the executable's layer took.
const Uint8* KeysForGame(int& keyCount) {
    return KeysLessTaken(SDL_GetKeyboardState(&keyCount), keyCount, Sdl().taken);
}

} // namespace

unsigned int ReadPadState(int source) {
    int keyCount = 0;
    const Uint8* keys = KeysForGame(keyCount);
    const unsigned int pad = (source & InputSourcePadMask) == 1 ? SdlPadBits() : 0;
    const unsigned int bits =
        InputMergeSources(source, InputKeyboardBits(keys, keyCount, Sdl().keyAssignment), pad);
    // The mouse counts as part of the keyboard: what it presses is in the mask, so whoever records the
    // mask records the mouse's presses too.
    const unsigned int read = (source & InputSourceKeyboard) ? bits | SdlPointerBits(bits) : bits;
    OverlayLayer* layer = Sdl().overlay;
    return TapPadBits(layer ? layer->PadBits(read) : read);
}

void SetPlayKeys(const PlayKeys& keys) {
    Sdl().keyAssignment = InputKeyAssignmentFor(keys);
}

int IsKeyDown(int keyCode) {
    int keyCount = 0;
    const Uint8* keys = KeysForGame(keyCount);
    int down = InputKeyDown(keys, keyCount, keyCode);
    OverlayLayer* layer = Sdl().overlay;
    if (layer && keyCode == KeyEscape)
        down = layer->EscapeDown(down != 0) ? 1 : 0;
    return TapKeyDown(keyCode, down);
}
