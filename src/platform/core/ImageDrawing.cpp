// DrawImage and DrawImageStretched: images onto the back buffer, clipped to it by ranges.
#include "platform/Draw.h"

#include "platform/QuietPlay.h"
#include "platform/core/Canvas.h"
#include "platform/core/ImageStore.h"
#include "platform/core/PixelRows.h"

namespace {

using RowFunction = void (*)(std::uint32_t*, const std::uint32_t*, int);

RowFunction RowFor(const Image& image, int transparent) {
    // Blending or keying a pixel of alpha 255 gives the pixel itself: a full-screen picture such as the
    // title becomes one straight copy.
    if (transparent == 0 || image.opaque) {
        return CopyOpaqueRow;
    }
    return image.blends ? BlendRow : CopyKeyedRow;
}

std::uint32_t PutPixel(const Image& image, int transparent, std::uint32_t target, std::uint32_t source) {
    if (transparent == 0) {
        return source & 0x00FFFFFFu;
    }
    return image.blends ? BlendPixel(target, source) : KeyedOver(target, source);
}

// floor((offset + 0.5) * size / extent), in exact integers.
int NearestSource(long long offset, int size, long long extent) {
    return static_cast<int>((2 * offset + 1) * size / (2 * extent));
}

} // namespace

int DrawImage(int x, int y, int handle, int transparent) {
    if (IsQuiet()) {
        return 0;
    }
    const Image* image = FindImage(handle);
    if (image == nullptr) {
        return -1;
    }
    Span columns = ClipSpan(x, image->width, ScreenWidth);
    Span rows = ClipSpan(y, image->height, ScreenHeight);
    if (columns.Empty() || rows.Empty()) {
        return 0;
    }
    RowFunction drawRow = RowFor(*image, transparent);
    // A straight copy over the whole buffer (the title, every frame) replaces whatever was there, and
    // is nothing to do when the buffer holds that picture already. A layer's is drawing like any other.
    const bool covers = drawRow == CopyOpaqueRow && columns.begin == 0 && columns.end == ScreenWidth &&
                        rows.begin == 0 && rows.end == ScreenHeight && !DrawingLayer();
    if (covers && CanvasHoldsPicture(handle, x, y)) {
        return 0;
    }
    if (!covers) {
        BeginDrawing(rows, columns);
    }
    int count = columns.end - columns.begin;
    for (int row = rows.begin; row < rows.end; ++row) {
        const std::uint32_t* source =
            image->pixels.data() + static_cast<std::ptrdiff_t>(row - y) * image->width + (columns.begin - x);
        drawRow(CanvasRow(row) + columns.begin, source, count);
    }
    if (covers) {
        CanvasCoveredByPicture(handle, x, y);
    }
    return 0;
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) {
    if (IsQuiet()) {
        return 0;
    }
    const Image* image = FindImage(handle);
    if (image == nullptr) {
        return -1;
    }
    long long width = static_cast<long long>(x2) - x1;
    long long height = static_cast<long long>(y2) - y1;
    if (width <= 0 || height <= 0 || width > (1LL << 30) || height > (1LL << 30)) {
        return 0;
    }
    Span columns = ClipSpan(x1, width, ScreenWidth);
    Span rows = ClipSpan(y1, height, ScreenHeight);
    if (columns.Empty() || rows.Empty()) {
        return 0;
    }
    BeginDrawing(rows, columns);
    int sourceColumn[ScreenWidth];
    for (int px = columns.begin; px < columns.end; ++px) {
        sourceColumn[px] = NearestSource(static_cast<long long>(px) - x1, image->width, width);
    }
    for (int py = rows.begin; py < rows.end; ++py) {
        int sourceRow = NearestSource(static_cast<long long>(py) - y1, image->height, height);
        const std::uint32_t* source =
            image->pixels.data() + static_cast<std::ptrdiff_t>(sourceRow) * image->width;
        std::uint32_t* target = CanvasRow(py);
        for (int px = columns.begin; px < columns.end; ++px) {
            target[px] = PutPixel(*image, transparent, target[px], source[sourceColumn[px]]);
        }
    }
    return 0;
}
