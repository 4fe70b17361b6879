// What a backend keeps of the pointer between two readings of its pad bits: the menu the frame shows,
// the pointer's part in it, and whether the pointer moved or clicked since. No SDL here.
#pragma once

#include <vector>

#include "platform/Desktop.h"
#include "platform/sdl/DisplayScaling.h"
#include "platform/sdl/PointerMenu.h"
#include "platform/sdl/PointerSteering.h"

struct PointerReading {
    std::vector<PointerMenuEntry> menu;
    int menuCursor = 0;
    MenuPointerState menuPointer;
    bool movedSinceRead = false;
    bool clickedSinceRead = false;
    FramePoint clickedAt;

    // SetPointerMenu: another menu, or none, carries over nothing the pointer was doing.
    void SetMenu(const PointerMenuEntry* entries, int count, int cursor);
    // The pointer's pad bits for this frame: `pointer` with its buttons and steering, over frame point
    // `at`, given the keys' and pad's bits. Forgets the moves and clicks it has read.
    unsigned int Bits(PointerState pointer, FramePoint at, int barX, unsigned int keyAndPadBits);
};
