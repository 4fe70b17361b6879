// The arithmetic of showing the 640 x 480 frame at a whole-number scale: where it sits in the window, how
// large the window opens, and where the pointer is on the frame. No SDL here, so it can be tested alone.
#pragma once

#include "platform/Draw.h"

#include <algorithm>

// Where the frame lands on the window's drawable: `scale` drawable pixels a frame pixel, centred, with
// black bars around it.
struct FramePlacement {
    int x = 0, y = 0, width = ScreenWidth, height = ScreenHeight, scale = 1;
};

// The largest whole scale at which the frame fits the drawable, at least 1 (a drawable smaller than the
// frame shows its middle and cuts the rest, rather than a picture no one can play on).
constexpr FramePlacement PlaceFrame(int drawableWidth, int drawableHeight) {
    const int scale = std::max(1, std::min(drawableWidth / ScreenWidth, drawableHeight / ScreenHeight));
    FramePlacement p;
    p.scale = scale;
    p.width = ScreenWidth * scale;
    p.height = ScreenHeight * scale;
    p.x = (drawableWidth - p.width) / 2;
    p.y = (drawableHeight - p.height) / 2;
    return p;
}

// The scale a window opens at, in the desktop's pixels. `usable` is the display's area free of panels,
// `frame` what the window manager adds around the window (title bar, borders). `desktopFactor` is the
// desktop's own whole-number scale where the window system counts in device pixels (X11 with GDK_SCALE
// or Xft.dpi): the game's pixels are then logical pixels, so the scale is a multiple of it. `asked`, when
// above 0, is the player's choice in logical pixels, kept where it fits: a window larger than the screen
// would open with its title bar and its bottom out of reach, so it opens at the largest scale that fits.
constexpr int WindowScale(int usableWidth, int usableHeight, int frameWidth, int frameHeight,
                          int desktopFactor, int asked) {
    const int factor = std::max(1, desktopFactor);
    const int fits =
        std::min((usableWidth - frameWidth) / ScreenWidth, (usableHeight - frameHeight) / ScreenHeight);
    const int largest = std::max(factor, fits / factor * factor);
    return asked > 0 ? std::min(asked * factor, largest) : largest;
}

// The frame pixel under a window position, given the window's size in its own coordinates and its
// drawable's size (they differ on a HiDPI desktop). May lie outside 0..639 / 0..479 on the bars.
struct FramePoint {
    int x = 0, y = 0;
};

constexpr FramePoint PointOnFrame(int windowX, int windowY, int windowWidth, int windowHeight,
                                  int drawableWidth, int drawableHeight) {
    const FramePlacement p = PlaceFrame(drawableWidth, drawableHeight);
    const long dx = windowWidth > 0 ? static_cast<long>(windowX) * drawableWidth / windowWidth : windowX;
    const long dy = windowHeight > 0 ? static_cast<long>(windowY) * drawableHeight / windowHeight : windowY;
    // Rounded toward minus infinity, so the bar's left of the frame does not read as column 0.
    const auto floorDiv = [](long a, long b) {
        return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
    };
    return {floorDiv(dx - p.x, p.scale), floorDiv(dy - p.y, p.scale)};
}
