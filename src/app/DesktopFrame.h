// What the executable does after each frame on the desktop: tells the pointer where the bar is, and
// saves the settings a platform key has changed.
#pragma once

struct GameState;

// RunGame's afterFrame hook; `user` is unused.
void AfterDesktopFrame(const GameState& state, int frame, void* user);
