// Controls of the browser backend: where each frame's input comes from. What the game read is told to the
// observer of platform/sdl/InputTap.h's ObserveInput, which this backend keeps as the desktop's does.
#pragma once

#include "platform/FrameInput.h"

// Each frame's input comes from `source` instead of the keyboard (a recording being watched); an input
// with `close` ends the loop as a closed window does. nullptr: the keyboard again.
using WebInputSource = FrameInput (*)(int frame, void* user);
void SetWebInputSource(WebInputSource source, void* user);

// After each PresentFrame the page's `Module.zembrakFrame(frame)` is called, when it has one, with the
// frame just shown on the canvas: the page's tests read the canvas there.

// Once a frame, whether the game is paused (or a panel over it holds it): the music is lowered meanwhile
// when the player's settings want it so (DesktopSettings::lowerMusicWhenPaused).
void SetWebPaused(bool paused);
