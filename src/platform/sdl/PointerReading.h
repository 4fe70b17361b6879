// What a backend keeps of the pointer between two readings of its pad bits: what the game last told of
// itself, the menu the frame shows, the pointer's part in steering and in the menu, and whether it moved
// or clicked since. No SDL here.
#pragma once

#include <vector>

#include "platform/Desktop.h"
#include "platform/sdl/DisplayScaling.h"
#include "platform/sdl/PointerMenu.h"
#include "platform/sdl/PointerSteering.h"

struct PointerReading {
    // SetPointerSteering's: the bar's centre, and whether a stage is played or paused. The pointer steers
    // once it has moved, and gives way to the keys and the pad until it moves again.
    int barX = ScreenWidth / 2;
    bool playing = false;
    bool paused = false;
    bool steers = false;
    std::vector<PointerMenuEntry> menu;
    int menuCursor = 0;
    MenuPointerState menuPointer;
    bool movedSinceRead = false;
    bool clickedSinceRead = false;
    FramePoint clickedAt;

    // SetPointerSteering: true when the pause began or ended.
    bool Tell(int bar, bool nowPlaying, bool nowPaused);
    // The pointer moved over the window: it steers from now on, if the mouse may steer.
    void Moved(bool mouseSteering);
    // SetPointerMenu: another menu, or none, carries over nothing the pointer was doing.
    void SetMenu(const PointerMenuEntry* entries, int count, int cursor);
    // The pointer's pad bits for this frame, over frame point `at` with its left and right buttons, given
    // the keys' and pad's bits. Forgets the moves and clicks it has read.
    unsigned int Read(FramePoint at, bool leftButton, bool rightButton, unsigned int keyAndPadBits);
};
