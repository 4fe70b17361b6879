// One frame row widened to the window's scale: each frame pixel `scale` times over.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

// `count` widened pixels of one frame row, the first `from` widened pixels into the row. Scale 2, a 1080p
// desktop's, writes a pair at a time.
inline void WidenRow(std::uint32_t* to, const std::uint32_t* row, int from, int count, int scale) {
    int source = from / scale;
    for (int repeat = from % scale; repeat != 0 && count > 0; --count) {
        *to++ = row[source];
        if (++repeat == scale) {
            repeat = 0;
            ++source;
        }
    }
    if (scale == 2) {
        for (; count >= 2; count -= 2, to += 2) {
            const std::uint64_t pixel = row[source++];
            const std::uint64_t pair = pixel | pixel << 32;
            std::memcpy(to, &pair, sizeof pair);
        }
    } else {
        for (; count >= scale; count -= scale, to += scale)
            std::fill_n(to, scale, row[source++]);
    }
    if (count > 0)
        std::fill_n(to, count, row[source]);
}
