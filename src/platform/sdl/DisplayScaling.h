// The arithmetic of showing the 640 x 480 frame, alone or in its surround, whole or fitted: where it sits in
// the window, how large the window opens, and where the pointer is on the frame. No SDL here, so it can be
// tested alone.
#pragma once

#include "platform/Desktop.h"
#include "platform/Draw.h"
#include "platform/Surround.h"

#include <algorithm>

// The picture the window shows, in its own pixels: the frame alone, or the frame inside the surround the
// executable draws (a border around the field, so its walls show, and a panel beside it). Any room beyond
// the least size goes to a wider panel, up to a limit, and then to an even margin all round.
constexpr int SurroundBorder = SurroundBorderWidth;
constexpr int SurroundPanelLeast = 208;
constexpr int SurroundPanelMost = 320;
constexpr int SurroundLeastWidth = 3 * SurroundBorder + ScreenWidth + SurroundPanelLeast;
constexpr int SurroundLeastHeight = ScreenHeight + 2 * SurroundBorder;

struct PictureLayout {
    int width = ScreenWidth, height = ScreenHeight;
    int fieldX = 0, fieldY = 0; // where the frame's top-left pixel lies
    int panelX = 0, panelY = 0, panelWidth = 0, panelHeight = 0;
    bool surround = false;
};

// The surround laid out in a picture of `width` x `height`, at least the least size.
constexpr PictureLayout LaySurround(int width, int height) {
    PictureLayout l;
    l.surround = true;
    l.width = width;
    l.height = height;
    const int room = width - (3 * SurroundBorder + ScreenWidth);
    l.panelWidth = std::clamp(room, SurroundPanelLeast, SurroundPanelMost);
    const int group = 3 * SurroundBorder + ScreenWidth + l.panelWidth;
    l.fieldX = (width - group) / 2 + SurroundBorder;
    l.fieldY = (height - ScreenHeight) / 2;
    l.panelX = l.fieldX + ScreenWidth + SurroundBorder;
    l.panelY = l.fieldY;
    l.panelHeight = ScreenHeight;
    return l;
}

// The surround's parts as the layer is told them (its `fresh` left to the picture).
constexpr SurroundPlace SurroundPlaceOf(const PictureLayout& l) {
    SurroundPlace place;
    place.width = l.width;
    place.height = l.height;
    place.fieldX = l.fieldX;
    place.fieldY = l.fieldY;
    place.panelX = l.panelX;
    place.panelY = l.panelY;
    place.panelWidth = l.panelWidth;
    place.panelHeight = l.panelHeight;
    return place;
}

// Left to itself (scale 0), the window keeps whole pixels while they fill at least this share of what a
// fitted picture would: a 1080p screen keeps 2x, a 1366 x 768 one (1x there fills 65 %) is fitted.
constexpr int AutoWholePercent = 85;

// Where the picture lands on the window's drawable: centred at `scale` drawable pixels a picture pixel,
// with black bars around it; or, `smooth`, fitted to the drawable by the "sharp bilinear" of emulators:
// each pixel enlarged `scale` times, nearest, and that picture smoothed down to the drawable, so that
// pixels stay whole blocks with at most one blended row and column between them.
struct FramePlacement {
    int x = 0, y = 0, width = ScreenWidth, height = ScreenHeight, scale = 1;
    bool smooth = false;
    PictureLayout picture;
};

// The frame alone, at the largest whole scale at which it fits the drawable, at least 1 (a drawable
// smaller than the frame shows its middle and cuts the rest, rather than a picture no one can play on).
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

// The picture on the drawable, with the surround when `surround` asks and there is room for it, by the
// scale setting: above 0 or 0 with whole pixels filling enough, the largest whole scale; ScaleFit, or 0
// otherwise, fitted. The surround then fills the drawable: fullscreen gives the room beside the field to
// the panel and the margins.
constexpr FramePlacement PlacePicture(int drawableWidth, int drawableHeight, bool surround,
                                      int scaleSetting) {
    const bool room =
        surround && drawableWidth >= SurroundLeastWidth && drawableHeight >= SurroundLeastHeight;
    const int baseWidth = room ? SurroundLeastWidth : ScreenWidth;
    const int baseHeight = room ? SurroundLeastHeight : ScreenHeight;
    const int whole = std::max(1, std::min(drawableWidth / baseWidth, drawableHeight / baseHeight));
    // The fit as a fraction: whole pixels fill `whole` of it.
    const bool byHeight = static_cast<long long>(drawableHeight) * baseWidth <=
                          static_cast<long long>(drawableWidth) * baseHeight;
    const long long fitNumerator = byHeight ? drawableHeight : drawableWidth;
    const long long fitDenominator = byHeight ? baseHeight : baseWidth;
    const bool fitsAtAll = fitNumerator >= fitDenominator;
    const bool fractional = fitNumerator % fitDenominator != 0;
    const bool wholeFillsEnough = whole * fitDenominator * 100 >= fitNumerator * AutoWholePercent;
    const bool smooth =
        fitsAtAll && fractional && (scaleSetting == ScaleFit || (scaleSetting == 0 && !wholeFillsEnough));
    if (!room && !smooth)
        return PlaceFrame(drawableWidth, drawableHeight);
    FramePlacement p;
    p.smooth = smooth;
    if (!smooth) {
        p.scale = whole;
        p.picture = LaySurround(drawableWidth / whole, drawableHeight / whole);
        p.width = p.picture.width * whole;
        p.height = p.picture.height * whole;
        p.x = (drawableWidth - p.width) / 2;
        p.y = (drawableHeight - p.height) / 2;
        return p;
    }
    // The enlargement: at least the fit, and so large that the blend at each pixel's edge, 1/scale of a
    // pixel wide, leaves every pixel a whole output pixel of its own (fit - fit/scale >= 1).
    const long long above = (fitNumerator + fitDenominator - 1) / fitDenominator;
    const long long blocks =
        (fitNumerator + (fitNumerator - fitDenominator) - 1) / (fitNumerator - fitDenominator);
    p.scale = static_cast<int>(std::max(above, blocks));
    if (room) {
        // The whole drawable, the picture as large in its own pixels as the fit leaves it.
        p.picture = LaySurround(static_cast<int>(drawableWidth * fitDenominator / fitNumerator),
                                static_cast<int>(drawableHeight * fitDenominator / fitNumerator));
        p.width = drawableWidth;
        p.height = drawableHeight;
        return p;
    }
    p.width = static_cast<int>(ScreenWidth * fitNumerator / fitDenominator);
    p.height = static_cast<int>(ScreenHeight * fitNumerator / fitDenominator);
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
// `pictureWidth` x `pictureHeight` is the least picture: the frame's, or the surround's.
constexpr int WindowScale(int usableWidth, int usableHeight, int frameWidth, int frameHeight,
                          int desktopFactor, int asked, int pictureWidth = ScreenWidth,
                          int pictureHeight = ScreenHeight) {
    const int factor = std::max(1, desktopFactor);
    const int fits =
        std::min((usableWidth - frameWidth) / pictureWidth, (usableHeight - frameHeight) / pictureHeight);
    const int largest = std::max(factor, fits / factor * factor);
    return asked > 0 ? std::min(asked * factor, largest) : largest;
}

// The frame pixel under a window position, given the window's size in its own coordinates and its
// drawable's size (they differ on a HiDPI desktop). May lie outside 0..639 / 0..479 on the bars.
struct FramePoint {
    int x = 0, y = 0;
};

// `p` is the placement on the drawable (PlacePicture).
constexpr FramePoint PointOnFrame(int windowX, int windowY, int windowWidth, int windowHeight,
                                  int drawableWidth, int drawableHeight, const FramePlacement& p) {
    const long dx = windowWidth > 0 ? static_cast<long>(windowX) * drawableWidth / windowWidth : windowX;
    const long dy = windowHeight > 0 ? static_cast<long>(windowY) * drawableHeight / windowHeight : windowY;
    // Rounded toward minus infinity, so the bar's left of the frame does not read as column 0.
    const auto floorDiv = [](long a, long b) {
        return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
    };
    const int pictureX = floorDiv((dx - p.x) * p.picture.width, std::max(1, p.width));
    const int pictureY = floorDiv((dy - p.y) * p.picture.height, std::max(1, p.height));
    return {pictureX - p.picture.fieldX, pictureY - p.picture.fieldY};
}
