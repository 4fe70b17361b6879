// The drawing core's lifetime, the back buffer and its target and clearing operations, and the record
// of what drawing has touched.
#include "platform/core/DrawingCore.h"

#include "platform/QuietPlay.h"
#include "platform/core/Canvas.h"
#include "platform/core/DefaultFont.h"
#include "platform/core/ImageStore.h"
#include "platform/core/PageFaults.h"

#include <algorithm>

std::uint32_t Canvas[ScreenWidth * ScreenHeight];

namespace {

// Per row, the columns drawn since the last clear (outside them the row is black), and the columns
// drawn since TakeChangedRows. Every frame clears the buffer and draws it again; a clear then only
// needs to blacken what was drawn, and the window only needs what changed.
Span painted[ScreenHeight];
Span changed[ScreenHeight];
bool clearWaiting = false;

// The full-screen picture the buffer holds untouched, if any (handles are never reused).
struct CoveringPicture {
    bool held = false;
    int handle = -1;
    int x = 0;
    int y = 0;
};
CoveringPicture covering;

constexpr Span NoColumns{ScreenWidth, 0};
constexpr Span AllColumns{0, ScreenWidth};

void Widen(Span& span, Span columns) {
    span.begin = std::min(span.begin, columns.begin);
    span.end = std::max(span.end, columns.end);
}

void ResetRecord() {
    std::fill(std::begin(Canvas), std::end(Canvas), 0u);
    std::fill(std::begin(painted), std::end(painted), NoColumns);
    std::fill(std::begin(changed), std::end(changed), AllColumns);
    clearWaiting = false;
    covering = {};
}

void ClearNow() {
    clearWaiting = false;
    covering = {};
    for (int row = 0; row < ScreenHeight; ++row) {
        Span& span = painted[row];
        if (span.Empty()) {
            continue;
        }
        std::fill(CanvasRow(row) + span.begin, CanvasRow(row) + span.end, 0u);
        Widen(changed[row], span);
        span = NoColumns;
    }
}

} // namespace

void BeginDrawing(Span rows, Span columns) {
    if (clearWaiting) {
        ClearNow();
    }
    covering.held = false;
    for (int row = rows.begin; row < rows.end; ++row) {
        Widen(painted[row], columns);
        Widen(changed[row], columns);
    }
}

bool CanvasHoldsPicture(int handle, int x, int y) {
    if (!covering.held || covering.handle != handle || covering.x != x || covering.y != y) {
        return false;
    }
    clearWaiting = false;
    return true;
}

void CanvasCoveredByPicture(int handle, int x, int y) {
    clearWaiting = false;
    std::fill(std::begin(painted), std::end(painted), AllColumns);
    std::fill(std::begin(changed), std::end(changed), AllColumns);
    covering = {true, handle, x, y};
}

bool StartDrawingCore() {
    ReleaseAllImages();
    MapPagesNow(Canvas, sizeof Canvas);
    ResetRecord();
    OpenDefaultFontWhenFirstAsked();
    return true;
}

void StopDrawingCore() {
    ReleaseAllImages();
    CloseDefaultFont();
}

const std::uint32_t* BackBufferPixels() {
    if (clearWaiting) {
        ClearNow();
    }
    return Canvas;
}

void RestoreBackBuffer(const std::uint32_t* pixels) {
    std::copy(pixels, pixels + ScreenWidth * ScreenHeight, Canvas);
    clearWaiting = false;
    covering = {};
    std::fill(std::begin(painted), std::end(painted), AllColumns);
    std::fill(std::begin(changed), std::end(changed), AllColumns);
}

void TakeChangedRows(RowColumns* rows) {
    if (clearWaiting) {
        ClearNow();
    }
    for (int row = 0; row < ScreenHeight; ++row) {
        rows[row] = {changed[row].begin, changed[row].end};
        changed[row] = NoColumns;
    }
}

int SetDrawTarget(int target) {
    return target == DrawTargetBack ? 0 : -1;
}

int ClearTarget() {
    if (IsQuiet()) {
        return 0;
    }
    clearWaiting = true;
    return 0;
}
