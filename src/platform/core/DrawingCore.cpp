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

// The layer over the game's frame: being drawn, or drawn and still on the buffer; per row the columns it
// drew over, whose pixels from before it are kept in `underLayer`; and the picture the buffer held then.
enum class LayerState { None, Drawing, Shown };
struct Layer {
    LayerState state = LayerState::None;
    Span under[ScreenHeight];
    int firstRow = ScreenHeight;
    int endRow = 0;
    CoveringPicture covering;
};
Layer layer;
// Static like the canvas; only the rows a layer draws on are ever touched.
std::uint32_t underLayer[ScreenWidth * ScreenHeight];

void CopyColumns(std::uint32_t* to, const std::uint32_t* from, int begin, int end) {
    std::copy(from + begin, from + end, to + begin);
}

// Keeps what the layer is about to draw over in one row, unless kept already.
void KeepUnderLayer(int row, Span columns) {
    if (columns.Empty()) {
        return;
    }
    Span& kept = layer.under[row];
    std::uint32_t* under = underLayer + static_cast<std::ptrdiff_t>(row) * ScreenWidth;
    const std::uint32_t* canvas = CanvasRow(row);
    if (kept.Empty()) {
        CopyColumns(under, canvas, columns.begin, columns.end);
        kept = columns;
        layer.firstRow = std::min(layer.firstRow, row);
        layer.endRow = std::max(layer.endRow, row + 1);
        return;
    }
    // Columns between the two ends are kept already; the layer has drawn on them since.
    if (columns.begin < kept.begin) {
        CopyColumns(under, canvas, columns.begin, kept.begin);
    }
    if (columns.end > kept.end) {
        CopyColumns(under, canvas, kept.end, columns.end);
    }
    Widen(kept, columns);
}

// Puts back what the layer drew over. Nothing but the layer has drawn since it began, so the buffer is
// then the game's frame again, exactly, and holds whatever full-screen picture it held.
void TakeOffLayer() {
    for (int row = layer.firstRow; row < layer.endRow; ++row) {
        Span& kept = layer.under[row];
        if (kept.Empty()) {
            continue;
        }
        CopyColumns(CanvasRow(row), underLayer + static_cast<std::ptrdiff_t>(row) * ScreenWidth, kept.begin,
                    kept.end);
        // A clear of the layer's own may have narrowed what the row is known to hold.
        Widen(painted[row], kept);
        Widen(changed[row], kept);
        kept = NoColumns;
    }
    layer.firstRow = ScreenHeight;
    layer.endRow = 0;
    covering = layer.covering;
    layer.state = LayerState::None;
}

void TakeOffShownLayer() {
    if (layer.state == LayerState::Shown) {
        TakeOffLayer();
    }
}

void ResetRecord() {
    std::fill(std::begin(Canvas), std::end(Canvas), 0u);
    std::fill(std::begin(painted), std::end(painted), NoColumns);
    std::fill(std::begin(changed), std::end(changed), AllColumns);
    clearWaiting = false;
    covering = {};
    layer.state = LayerState::None;
    std::fill(std::begin(layer.under), std::end(layer.under), NoColumns);
    layer.firstRow = ScreenHeight;
    layer.endRow = 0;
}

void ClearNow() {
    clearWaiting = false;
    covering = {};
    for (int row = 0; row < ScreenHeight; ++row) {
        Span& span = painted[row];
        if (span.Empty()) {
            continue;
        }
        if (layer.state == LayerState::Drawing) {
            KeepUnderLayer(row, span);
        }
        std::fill(CanvasRow(row) + span.begin, CanvasRow(row) + span.end, 0u);
        Widen(changed[row], span);
        span = NoColumns;
    }
}

} // namespace

void BeginDrawing(Span rows, Span columns) {
    TakeOffShownLayer();
    if (clearWaiting) {
        ClearNow();
    }
    covering.held = false;
    const bool keep = layer.state == LayerState::Drawing;
    for (int row = rows.begin; row < rows.end; ++row) {
        if (keep) {
            KeepUnderLayer(row, columns);
        }
        Widen(painted[row], columns);
        Widen(changed[row], columns);
    }
}

bool CanvasHoldsPicture(int handle, int x, int y) {
    TakeOffShownLayer();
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

void CanvasPictureReplaced(int handle) {
    for (CoveringPicture* held : {&covering, &layer.covering}) {
        if (held->handle == handle) {
            held->held = false;
        }
    }
}

bool DrawingLayer() {
    return layer.state == LayerState::Drawing;
}

void BeginLayer() {
    if (layer.state == LayerState::Drawing) {
        return;
    }
    TakeOffShownLayer();
    // The game's own clear belongs to its frame, under the layer.
    if (clearWaiting) {
        ClearNow();
    }
    layer.covering = covering;
    layer.state = LayerState::Drawing;
}

void EndLayer() {
    if (layer.state != LayerState::Drawing) {
        return;
    }
    // A clear of the layer's own is made while what it blackens can still be kept.
    if (clearWaiting) {
        ClearNow();
    }
    layer.state = LayerState::Shown;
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
    // Made later, the clear would blacken the layer's pixels, which taking the layer off would then bring
    // back over it.
    TakeOffShownLayer();
    clearWaiting = true;
    return 0;
}
