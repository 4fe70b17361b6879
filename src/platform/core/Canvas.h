// The back buffer every drawing operation writes into, shared by the files of the drawing core.
#pragma once

#include "platform/Draw.h"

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

inline Span ClipSpan(long long start, long long length, int limit) {
    long long begin = start < 0 ? 0 : start;
    long long end = start + length > limit ? limit : start + length;
    if (end < begin) {
        end = begin;
    }
    return {static_cast<int>(begin), static_cast<int>(end)};
}
