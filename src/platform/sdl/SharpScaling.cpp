// Sharp bilinear scaling by tables: the enlarged picture is never made, each output pixel being read
// straight from the one or two source pixels the enlarged picture would have there.
#include "platform/sdl/SharpScaling.h"

#include <algorithm>
#include <cstring>

SharpAxis MakeSharpAxis(int source, int output, int prescale) {
    SharpAxis axis;
    axis.first.resize(static_cast<std::size_t>(output));
    axis.second.resize(static_cast<std::size_t>(output));
    axis.weight.resize(static_cast<std::size_t>(output));
    const long long enlarged = static_cast<long long>(source) * prescale;
    for (int i = 0; i < output; ++i) {
        // The output pixel's centre in the enlarged picture, less half a texel: (2i + 1) E / 2O - 1/2,
        // kept as a whole texel and a remainder out of 2O.
        const long long twice = (2LL * i + 1) * enlarged - output;
        long long texel = twice >= 0 ? twice / (2LL * output) : -1;
        long long remainder = twice - texel * 2LL * output;
        if (texel < 0) {
            texel = 0;
            remainder = 0;
        }
        const long long next = std::min(texel + 1, enlarged - 1);
        const int a = static_cast<int>(texel / prescale);
        const int b = static_cast<int>(next / prescale);
        axis.first[static_cast<std::size_t>(i)] = a;
        axis.second[static_cast<std::size_t>(i)] = b;
        axis.weight[static_cast<std::size_t>(i)] =
            a == b ? 0 : static_cast<std::uint16_t>((remainder * 256 + output) / (2LL * output));
    }
    return axis;
}

RowRange OutputRowsOf(const SharpAxis& rows, int first, int end) {
    RowRange range;
    const auto& a = rows.first;
    const auto& b = rows.second;
    // Both tables rise with the output row.
    range.first = static_cast<int>(std::lower_bound(b.begin(), b.end(), first) - b.begin());
    range.end = static_cast<int>(std::lower_bound(a.begin(), a.end(), end) - a.begin());
    if (range.end < range.first)
        range.end = range.first;
    return range;
}

namespace {

inline std::uint32_t Blend(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
    const std::uint32_t v = 256 - w;
    const std::uint32_t redBlue = ((p & 0xFF00FFu) * v + (q & 0xFF00FFu) * w) >> 8 & 0xFF00FFu;
    const std::uint32_t green = ((p & 0x00FF00u) * v + (q & 0x00FF00u) * w) >> 8 & 0x00FF00u;
    return redBlue | green;
}

void ScaleRow(const std::uint32_t* source, const SharpAxis& columns, std::uint32_t* target) {
    const int count = static_cast<int>(columns.first.size());
    const int* a = columns.first.data();
    const int* b = columns.second.data();
    const std::uint16_t* w = columns.weight.data();
    for (int x = 0; x < count; ++x)
        target[x] = w[x] == 0 ? source[a[x]] : Blend(source[a[x]], source[b[x]], w[x]);
}

} // namespace

void SharpScaleRows(const std::uint32_t* source, int sourcePitch, const SharpAxis& columns,
                    const SharpAxis& rows, int firstRow, int endRow, std::uint32_t* target, int targetPitch) {
    const std::size_t width = columns.first.size();
    // The last two source rows scaled across, reused by every output row they make.
    thread_local std::vector<std::uint32_t> scaled[2];
    for (auto& row : scaled)
        row.resize(width);
    int scaledRow[2] = {-1, -1};
    const auto across = [&](int sourceRow) -> const std::uint32_t* {
        for (int i = 0; i < 2; ++i) {
            if (scaledRow[i] == sourceRow)
                return scaled[i].data();
        }
        // The row not just used goes.
        const int slot = scaledRow[0] < scaledRow[1] ? 0 : 1;
        ScaleRow(source + static_cast<std::ptrdiff_t>(sourceRow) * sourcePitch, columns, scaled[slot].data());
        scaledRow[slot] = sourceRow;
        return scaled[slot].data();
    };
    for (int y = firstRow; y < endRow; ++y) {
        std::uint32_t* out = target + static_cast<std::ptrdiff_t>(y - firstRow) * targetPitch;
        const auto i = static_cast<std::size_t>(y);
        const std::uint32_t* upper = across(rows.first[i]);
        if (rows.weight[i] == 0) {
            std::memcpy(out, upper, width * sizeof(std::uint32_t));
            continue;
        }
        const std::uint32_t* lower = across(rows.second[i]);
        const std::uint32_t w = rows.weight[i];
        for (std::size_t x = 0; x < width; ++x)
            out[x] = Blend(upper[x], lower[x], w);
    }
}
