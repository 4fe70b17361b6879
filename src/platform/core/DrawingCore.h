// The drawing services both backends share: the back buffer, images and the default font.
#pragma once

#include <cstdint>

// Readies the back buffer and the default font. A missing font is not a failure: text then draws nothing.
bool StartDrawingCore();
// Releases every image and the font.
void StopDrawingCore();
// The back buffer, 640 x 480, row-major, each pixel 0x00RRGGBB.
const std::uint32_t* BackBufferPixels();

// The layer over the game's frame (the executable's panels and lines) is drawn between these two calls,
// on the back buffer like anything else, and stays there for the window and for every read until the
// next drawing that is not its own: that drawing first takes the layer off, putting back the pixels it
// covered, so the buffer holds the game's frame as the game left it (a full-screen picture still counted
// as held) at the cost of what the layer drew rather than of a copy of the frame. Beginning a layer takes
// off the one before it.
void BeginLayer();
void EndLayer();

// The columns [begin, end) of one row of the back buffer; empty when begin >= end.
struct RowColumns {
    int begin;
    int end;
};
// Fills one entry per row (ScreenHeight of them) with the columns drawing may have changed since the
// last call, which starts the record afresh; pixels outside them are as they were then. The first call
// after the core starts covers the whole buffer.
void TakeChangedRows(RowColumns* rows);
