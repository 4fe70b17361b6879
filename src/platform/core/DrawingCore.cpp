// The drawing core's lifetime, the back buffer and its target and clearing operations.
#include "platform/core/DrawingCore.h"

#include "platform/core/Canvas.h"
#include "platform/core/DefaultFont.h"
#include "platform/core/ImageStore.h"

#include <algorithm>

std::uint32_t Canvas[ScreenWidth * ScreenHeight];

bool StartDrawingCore() {
    ReleaseAllImages();
    std::fill(std::begin(Canvas), std::end(Canvas), 0u);
    OpenDefaultFont();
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
