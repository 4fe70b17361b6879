// Headless input: the pad bits and the Escape key of the frame the source scripted.
#include "platform/Input.h"
#include "platform/headless/HeadlessState.h"

unsigned int ReadPadState(int) {
    return Headless().input.padBits;
}

int IsKeyDown(int keyCode) {
    return keyCode == KeyEscape && Headless().input.escape ? 1 : 0;
}
