// FillBox, DrawCircleOutline and ColorOf: the plain shapes and their colour values.
#include "platform/Draw.h"

#include "platform/QuietPlay.h"
#include "platform/core/Canvas.h"

#include <algorithm>

namespace {

// A circle wholly on the surface needs no test per pixel; one that is not checks each pixel alone.
template <bool Clipped> void SetPixel(int x, int y, Color color) {
    // The cast turns a negative coordinate into a huge one, so one comparison covers both edges.
    if (Clipped && (static_cast<unsigned>(x) >= ScreenWidth || static_cast<unsigned>(y) >= ScreenHeight)) {
        return;
    }
    CanvasRow(y)[x] = color;
}

// Both ends are inclusive, hence the + 1 on the fill's end.
template <bool Clipped> void SetRow(int left, int right, int y, Color color) {
    if (Clipped) {
        if (static_cast<unsigned>(y) >= ScreenHeight) {
            return;
        }
        left = std::max(left, 0);
        right = std::min(right, ScreenWidth - 1);
    }
    // After clipping, a row wholly to one side of the surface has left beyond right and draws
    // nothing.
    if (left <= right) {
        std::fill(CanvasRow(y) + left, CanvasRow(y) + right + 1, color);
    }
}

// The midpoint circle in Bresenham's form; `filled` fills the rows between the outline's pixels.
template <bool Clipped> void MidpointCircle(int x, int y, int radius, Color color, bool filled) {
    // Walks one eighth of the circle, from the top towards the diagonal, and mirrors each point.
    // Radius 3 visits (0, 3), (1, 3) and (2, 2).
    int px = 0;
    int py = radius;
    int d = 3 - 2 * radius;
    auto step = [&] {
        // The sign of d decides whether py stays or drops by one. Both updates use the old px and
        // py, so d must change before they do.
        if (d < 0) {
            d += 4 * px + 6;
        } else {
            d += 4 * (px - py) + 10;
            --py;
        }
        ++px;
    };
    // The points on the axes are set apart from the loop, as mirroring would set each twice. For
    // radius 0 they all fall on the centre, and the loop does not run.
    if (filled) {
        SetRow<Clipped>(x - radius, x + radius, y, color);
        SetPixel<Clipped>(x, y + radius, color);
        SetPixel<Clipped>(x, y - radius, color);
    } else {
        SetPixel<Clipped>(x - radius, y, color);
        SetPixel<Clipped>(x + radius, y, color);
        SetPixel<Clipped>(x, y + radius, color);
        SetPixel<Clipped>(x, y - radius, color);
    }
    step();
    // At px == py the mirrored points coincide; past that, they would repeat the other eighths.
    while (py >= px) {
        if (filled) {
            SetRow<Clipped>(x - px, x + px, y + py, color);
            SetRow<Clipped>(x - px, x + px, y - py, color);
            SetRow<Clipped>(x - py, x + py, y + px, color);
            SetRow<Clipped>(x - py, x + py, y - px, color);
        } else {
            SetPixel<Clipped>(x + px, y + py, color);
            SetPixel<Clipped>(x - px, y + py, color);
            SetPixel<Clipped>(x + px, y - py, color);
            SetPixel<Clipped>(x - px, y - py, color);
            SetPixel<Clipped>(x + py, y + px, color);
            SetPixel<Clipped>(x - py, y + px, color);
            SetPixel<Clipped>(x + py, y - px, color);
            SetPixel<Clipped>(x - py, y - px, color);
        }
        step();
    }
}

} // namespace

// The right and bottom edges are exclusive, unlike the circle's: x1 = 10 and x2 = 20 cover columns
// 10 to 19. The box is filled whatever the last argument says.
int FillBox(int x1, int y1, int x2, int y2, Color color, int /*filled*/) {
    if (IsQuiet()) {
        return 0;
    }
    // Widened first, because the difference of two ints may not fit an int.
    Span columns = ClipSpan(x1, static_cast<long long>(x2) - x1, ScreenWidth);
    Span rows = ClipSpan(y1, static_cast<long long>(y2) - y1, ScreenHeight);
    if (columns.Empty() || rows.Empty()) {
        return 0;
    }
    BeginDrawing(rows, columns);
    color &= 0x00FFFFFFu;
    for (int row = rows.begin; row < rows.end; ++row) {
        std::fill(CanvasRow(row) + columns.begin, CanvasRow(row) + columns.end, color);
    }
    return 0;
}

int DrawCircleOutline(int x, int y, int radius, Color color, int filled) {
    if (IsQuiet()) {
        return 0;
    }
    // Beyond this the circle cannot touch the surface from any centre the game could pass, and the
    // decision variable would overflow.
    if (radius < 0 || radius > (1 << 28)) {
        return 0;
    }
    color &= 0x00FFFFFFu;
    // The centre plus or minus the radius can leave the range of int, so the bounds are worked out
    // in 64 bits.
    long long left = static_cast<long long>(x) - radius;
    long long right = static_cast<long long>(x) + radius;
    long long top = static_cast<long long>(y) - radius;
    long long bottom = static_cast<long long>(y) + radius;
    // Both edge pixels belong to the circle, hence the + 1.
    const Span columns = ClipSpan(left, right - left + 1, ScreenWidth);
    const Span rows = ClipSpan(top, bottom - top + 1, ScreenHeight);
    // Past this check the bounding box reaches the surface, so the centre lies within a radius of
    // it and the int sums in MidpointCircle cannot overflow.
    if (columns.Empty() || rows.Empty()) {
        return 0;
    }
    BeginDrawing(rows, columns);
    // Decided once for the whole circle, so one that fits entirely avoids the tests per pixel.
    if (left >= 0 && right < ScreenWidth && top >= 0 && bottom < ScreenHeight) {
        MidpointCircle<false>(x, y, radius, color, filled != 0);
    } else {
        MidpointCircle<true>(x, y, radius, color, filled != 0);
    }
    return 0;
}

// Out-of-range channels are clamped, not wrapped into their neighbours: (300, -5, 16) gives
// 0xFF0010.
Color ColorOf(int red, int green, int blue) {
    auto channel = [](int value) { return static_cast<Color>(std::clamp(value, 0, 255)); };
    return (channel(red) << 16) | (channel(green) << 8) | channel(blue);
}
