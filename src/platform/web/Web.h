// Controls of the browser backend: the input each frame latched, for the page to keep as a script.
#pragma once

#include "platform/FrameInput.h"

// Called in each PumpMessages with the input the frame about to run holds (frame 0 for the first pass).
using WebInputHook = void (*)(int frame, const FrameInput& input, void* user);
void SetWebInputHook(WebInputHook hook, void* user);

// After each PresentFrame the page's `Module.zembrakFrame(frame)` is called, when it has one, with the
// frame just shown on the canvas: the page's tests read the canvas there.
