// The back buffer every drawing operation writes into, shared by the files of the drawing core.
#pragma once

#include "platform/Draw.h"

#include <cstddef>
#include <cstdint>

// Row-major, ScreenWidth x ScreenHeight, each pixel 0x00RRGGBB. Static storage: starting the core
// again never allocates it afresh.
extern std::uint32_t Canvas[ScreenWidth * ScreenHeight];

inline std::uint32_t* CanvasRow(int y) {
    return Canvas + static_cast<std::ptrdiff_t>(y) * ScreenWidth;
}

// The part [begin, end) of a run of `length` pixels starting at `start` that lies within [0, limit).
// Computed in 64 bits so that positions near the int limits cannot overflow.
struct Span {
    int begin;
    int end;
    bool Empty() const { return begin >= end; }
};

// Every drawing operation announces the part of the back buffer it is about to write, before writing:
// a clear still waiting is made first, and the part is remembered both as possibly not black and as
// possibly changed since the frame was last shown.
void BeginDrawing(Span rows, Span columns);

// A clear waits until something else is drawn or the buffer is read, so that a picture covering
// the whole buffer can replace it instead. Whether the buffer holds that very picture already, drawn
// by a straight copy with its top-left pixel at (x, y) and nothing drawn over it since:
bool CanvasHoldsPicture(int handle, int x, int y);
// The picture has just been copied over the whole buffer; the clear waiting, if any, is void.
void CanvasCoveredByPicture(int handle, int x, int y);
// The picture behind a handle was replaced: the buffer no longer counts as holding it.
void CanvasPictureReplaced(int handle);
// Whether the layer over the game's frame is being drawn (DrawingCore.h): its drawing keeps what it
// covers, through BeginDrawing, even where it covers the whole buffer.
bool DrawingLayer();

inline Span ClipSpan(long long start, long long length, int limit) {
    long long begin = start < 0 ? 0 : start;
    long long end = start + length > limit ? limit : start + length;
    if (end < begin) {
        end = begin;
    }
    return {static_cast<int>(begin), static_cast<int>(end)};
}
