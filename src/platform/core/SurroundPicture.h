// The surround's picture, the frame's place in it and the rows drawing changed since it was last shown:
// drawn by the executable's layer (Surround.h), the frame's rows put into it pixel for pixel. For any
// backend that shows the surround.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Overlay.h"
#include "platform/Surround.h"

struct SurroundPicture {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    int fieldX = 0, fieldY = 0;
    int firstChanged = 0, endChanged = 0;
    int leftChanged = 0, rightChanged = 0;
    bool drawing = false; // only the layer's DrawSurround draws

    void Changed(int first, int end, int left, int right);
    std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
    bool InField(int x, int y) const {
        return x >= fieldX && x < fieldX + ScreenWidth && y >= fieldY && y < fieldY + ScreenHeight;
    }
    // Made anew, black, for `place` when its size or the field's place changed, or when `fresh`; the
    // changed rows forgotten. True when it was made anew: `place.fresh` then, and all of it changed.
    bool Lay(SurroundPlace& place, bool fresh);
    // The layer's drawing of what changed (all of it when `place.fresh`).
    void DrawLayer(OverlayLayer* layer, const SurroundPlace& place, std::uint64_t nowMs);
    // The frame's rows [firstRow, endRow) put into the field.
    void PutFrameRows(const std::uint32_t* frame, int firstRow, int endRow);
};

// The one picture SurroundFill and SurroundText draw on.
SurroundPicture& TheSurroundPicture();
