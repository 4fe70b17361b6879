// One frame's input as the game reads it: the pad bits, the Escape key and whether the window closed.
#pragma once

struct FrameInput {
    unsigned int padBits = 0;
    bool escape = false; // IsKeyDown(KeyEscape) reads 1 during the frame
    bool close = false;  // PumpMessages returns -1 from this frame on
};
