// The picture the window shows when the surround is on: the layer's drawing around the frame, and the
// frame's changed rows put into it, pixel for pixel.
#include "platform/core/DrawingCore.h"
#include "platform/core/SurroundPicture.h"
#include "platform/sdl/SdlPlatform.h"

#include <algorithm>

ShownPicture SdlComposePicture(const std::uint32_t* frame, int firstRow, int endRow) {
    SdlPlatform& s = Sdl();
    const PictureLayout& layout = s.placement.picture;
    if (!layout.surround)
        return {frame, ScreenWidth, ScreenHeight, firstRow, endRow};
    SurroundPicture& p = TheSurroundPicture();
    SurroundPlace place = SurroundPlaceOf(layout);
    const bool fresh = p.Lay(place, s.surroundFresh);
    s.surroundFresh = false;
    if (fresh) {
        firstRow = 0;
        endRow = ScreenHeight;
    }
    p.DrawLayer(s.overlay, place, OverlayNowMs());
    p.PutFrameRows(frame, firstRow, endRow);
    ShownPicture shown{p.pixels.data(), p.width, p.height, p.fieldY + firstRow, p.fieldY + endRow};
    // The frame's rows are sent only as wide as the frame: the surround beside them has not changed.
    shown.firstLeft = fresh ? 0 : p.fieldX;
    shown.firstRight = fresh ? p.width : p.fieldX + ScreenWidth;
    if (firstRow >= endRow) {
        // The surround's change alone, as the second band, cut to its columns.
        shown.firstRow = shown.endRow = 0;
        shown.otherFirst = p.firstChanged;
        shown.otherEnd = p.endChanged;
        shown.otherLeft = p.leftChanged;
        shown.otherRight = p.rightChanged;
        return shown;
    }
    // The surround's band joins the frame's unless some rows lie between them.
    constexpr int Apart = 16;
    if (p.firstChanged < p.endChanged) {
        if (p.firstChanged > shown.endRow + Apart || p.endChanged + Apart < shown.firstRow) {
            shown.otherFirst = p.firstChanged;
            shown.otherEnd = p.endChanged;
            shown.otherLeft = p.leftChanged;
            shown.otherRight = p.rightChanged;
        } else {
            shown.firstRow = std::min(shown.firstRow, p.firstChanged);
            shown.endRow = std::max(shown.endRow, p.endChanged);
            shown.firstLeft = std::min(shown.firstLeft, p.leftChanged);
            shown.firstRight = std::max(shown.firstRight, p.rightChanged);
        }
    }
    return shown;
}

ShownPicture SdlLastPicture() {
    SdlPlatform& s = Sdl();
    SurroundPicture& p = TheSurroundPicture();
    if (!s.placement.picture.surround || p.pixels.empty())
        return {BackBufferPixels(), ScreenWidth, ScreenHeight, 0, ScreenHeight};
    return {p.pixels.data(), p.width, p.height, 0, p.height};
}
