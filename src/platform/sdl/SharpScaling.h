// The "sharp bilinear" scaling of a picture to any size: each pixel enlarged by a whole factor, nearest,
// and the enlarged picture smoothed down to the size asked, so only a row or column at a pixel's edge
// blends two pixels. Works a band of output rows at a time, on any thread.
#pragma once

#include <cstdint>
#include <vector>

// Along one axis, for each output position: the two source pixels it lies between and the weight of the
// second, out of 256 (0 where both are one pixel).
struct SharpAxis {
    std::vector<int> first, second;
    std::vector<std::uint16_t> weight;
};

// `source` pixels enlarged `prescale` times, then smoothed to `output` pixels (at most `prescale` times
// `source`).
SharpAxis MakeSharpAxis(int source, int output, int prescale);

// The output rows whose pixels take something of the source rows [first, end).
struct RowRange {
    int first = 0, end = 0;
};
RowRange OutputRowsOf(const SharpAxis& rows, int first, int end);

// Output rows [firstRow, endRow) of `source` (row-major, `sourcePitch` pixels a row) scaled by `columns`
// and `rows`, written to `target` (its row `firstRow` at `target`, `targetPitch` pixels a row).
void SharpScaleRows(const std::uint32_t* source, int sourcePitch, const SharpAxis& columns,
                    const SharpAxis& rows, int firstRow, int endRow, std::uint32_t* target, int targetPitch);

// Both axes of one placement, and what they were made for.
struct SmoothTables {
    SharpAxis columns, rows;
    int pictureWidth = 0, pictureHeight = 0, width = 0, height = 0, prescale = 0;
};
