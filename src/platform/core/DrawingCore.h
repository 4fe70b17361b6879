// The drawing services both backends share: the back buffer, images and the default font.
#pragma once

#include <cstdint>

// Readies the back buffer and the default font. A missing font is not a failure: text then draws nothing.
bool StartDrawingCore();
// Releases every image and the font.
void StopDrawingCore();
// The back buffer, 640 x 480, row-major, each pixel 0x00RRGGBB.
const std::uint32_t* BackBufferPixels();

// Puts a whole frame, as BackBufferPixels gave it, back into the back buffer, as if drawn anew: the
// layer over the game's frame draws each of its pictures on the frame as the game left it.
void RestoreBackBuffer(const std::uint32_t* pixels);

// The columns [begin, end) of one row of the back buffer; empty when begin >= end.
struct RowColumns {
    int begin;
    int end;
};
// Fills one entry per row (ScreenHeight of them) with the columns drawing may have changed since the
// last call, which starts the record afresh; pixels outside them are as they were then. The first call
// after the core starts covers the whole buffer.
void TakeChangedRows(RowColumns* rows);
