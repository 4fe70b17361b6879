// A frame in which no two neighbouring pixels share a colour down or across, for the tests that read a
// presented frame back.
#pragma once

#include "platform/Draw.h"
#include "platform/Window.h"

// Stripes across and down, their colours changed by `tint` so that two frames differ everywhere.
inline void DrawPattern(Color tint) {
    ClearTarget();
    for (int y = 0; y < ScreenHeight; y += 2)
        FillBox(0, y, ScreenWidth, y + 1, ColorOf(y % 256, 40, 200) ^ tint, 1);
    for (int x = 1; x < ScreenWidth; x += 2)
        FillBox(x, 0, x + 1, ScreenHeight, ColorOf(90, x % 256, 7) ^ tint, 1);
}
