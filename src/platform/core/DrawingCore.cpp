// The drawing core's lifetime, the back buffer and its target and clearing operations.
#include "platform/core/DrawingCore.h"

#include "platform/core/Canvas.h"
#include "platform/core/DefaultFont.h"
#include "platform/core/ImageStore.h"

#include <algorithm>
#include <cstdio>

std::uint32_t Canvas[ScreenWidth * ScreenHeight];

bool StartDrawingCore() {
    ReleaseAllImages();
    std::fill(std::begin(Canvas), std::end(Canvas), 0u);
    static bool toldNoFont = false;
    if (!OpenDefaultFont() && !toldNoFont) {
        // Said once a run, like the other parts the platform does without; the game never asks.
        std::fprintf(stderr,
                     "zembrak: no font with Japanese letters could be opened; the menu text stays blank\n");
        toldNoFont = true;
    }
    return true;
}

void StopDrawingCore() {
    ReleaseAllImages();
    CloseDefaultFont();
}

const std::uint32_t* BackBufferPixels() {
    return Canvas;
}

int SetDrawTarget(int target) {
    return target == DrawTargetBack ? 0 : -1;
}

int ClearTarget() {
    std::fill(std::begin(Canvas), std::end(Canvas), 0u);
    return 0;
}
