// Controls of the browser backend: where each frame's input comes from, and the executable's layer
// between frames. What the game read is told to the observer of platform/sdl/InputTap.h's ObserveInput,
// which this backend keeps as the desktop's does.
#pragma once

#include "platform/FrameInput.h"

// Each frame's input comes from `source` instead of the keyboard (a recording being watched); an input
// with `close` ends the loop as a closed window does. nullptr: the keyboard again.
using WebInputSource = FrameInput (*)(int frame, void* user);
void SetWebInputSource(WebInputSource source, void* user);

// Once an animation frame, before the game's: every event since goes to the layer (Overlay.h) and the
// platform's keys. True while the layer holds the game: its picture is then drawn again over the kept
// frame when it changed, and the game's frame must not run.
bool WebHoldsGame();

// After each PresentFrame the page's `Module.zembrakFrame(frame, fieldX, fieldY)` is called, when it has
// one, with the frame just shown on the canvas and where the 640 x 480 frame lies on it (inside the
// surround, or at 0, 0): the page's tests read the canvas there.
