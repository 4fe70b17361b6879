// The real backend's input seen from the executable: each frame's input as the game read it (to record
// a run), or a script read in place of the keyboard, pad and mouse (to watch one in the window).
#pragma once

#include "platform/FrameInput.h"

// Called after each read the game makes (PumpMessages, IsKeyDown, ReadPadState) with all the frame has
// read so far; frames count from 0, the first pass of the loop.
using InputObserver = void (*)(int frame, const FrameInput& read, void* user);
void ObserveInput(InputObserver observer, void* user);

// Each frame's input comes from `source` instead. The watch keys act in the platform and never reach
// the game: Space pauses, the right arrow steps one frame while paused, F runs four frames in the time
// of one, Escape ends. The window's title names `name` and says what the keys did.
using WatchSource = FrameInput (*)(int frame, void* user);
void WatchInput(WatchSource source, void* user, const char* name);
// Watching from frame `first` on: the frames before it run unseen and unheard (QuietPlay.h), unpaced,
// with the game's own random numbers, so a recording's later stage shows at once.
void WatchFromFrame(int first);
