// The drawing core that the drawing targets start once, drawing onto the back buffer.
#pragma once

#include "FuzzChecks.h"
#include "platform/Draw.h"
#include "platform/core/DrawingCore.h"

inline void StartFuzzDrawing(const char* target) {
    Require(StartDrawingCore(), target, "cannot start drawing");
    SetDrawTarget(DrawTargetBack);
}
