// The surround's picture: the layer's drawing around the field, cut to the picture and never over the
// frame, and the frame's rows put into it.
#include "platform/core/SurroundPicture.h"

#include <algorithm>
#include <cstring>

#include "platform/TextCatalog.h"
#include "platform/core/DefaultFont.h"
#include "platform/core/Utf8.h"

// Lay sizes the buffer and resets the changed box, DrawLayer lets SurroundFill and SurroundText
// write while the layer runs, and PutFrameRows copies frame rows into the field those two leave
// out. Lay has to come first, since the others index the pixels by the width and field place it
// stored. Changed keeps one bounding box of half-open row and column ranges, so two distant marks
// also cover what lies between them. PutFrameRows does not add to that box.
void SurroundPicture::Changed(int first, int end, int left, int right) {
    if (first >= end || left >= right)
        return;
    if (firstChanged >= endChanged) {
        firstChanged = first;
        endChanged = end;
        leftChanged = left;
        rightChanged = right;
        return;
    }
    firstChanged = std::min(firstChanged, first);
    endChanged = std::max(endChanged, end);
    leftChanged = std::min(leftChanged, left);
    rightChanged = std::max(rightChanged, right);
}

bool SurroundPicture::Lay(SurroundPlace& place, bool fresh) {
    fresh = fresh || width != place.width || height != place.height || fieldX != place.fieldX ||
            fieldY != place.fieldY;
    if (fresh) {
        width = place.width;
        height = place.height;
        fieldX = place.fieldX;
        fieldY = place.fieldY;
        pixels.assign(static_cast<std::size_t>(width) * height, 0u);
    }
    // Equal row bounds mean an empty box, so the column bounds may stay stale: the next Changed
    // call that marks anything overwrites all four.
    firstChanged = endChanged = 0;
    if (fresh)
        Changed(0, height, 0, width);
    // Written back because a changed size or field place also clears the picture, even when the
    // caller did not ask for it.
    place.fresh = fresh;
    return fresh;
}

void SurroundPicture::DrawLayer(OverlayLayer* layer, const SurroundPlace& place, std::uint64_t nowMs) {
    if (layer == nullptr)
        return;
    drawing = true;
    layer->DrawSurround(place, nowMs);
    drawing = false;
}

void SurroundPicture::PutFrameRows(const std::uint32_t* frame, int firstRow, int endRow) {
    // Nothing is clipped here: the rows must lie within the frame and the field within the
    // picture.
    for (int row = firstRow; row < endRow; ++row)
        std::memcpy(Row(fieldY + row) + fieldX, frame + static_cast<std::ptrdiff_t>(row) * ScreenWidth,
                    ScreenWidth * sizeof(std::uint32_t));
}

SurroundPicture& TheSurroundPicture() {
    static SurroundPicture picture;
    return picture;
}

namespace {

// Fills [x1, x2) of row y, leaving the frame's columns alone.
void FillRowOutsideField(SurroundPicture& p, int y, int x1, int x2, std::uint32_t color) {
    std::uint32_t* row = p.Row(y);
    if (y < p.fieldY || y >= p.fieldY + ScreenHeight) {
        std::fill(row + x1, row + x2, color);
        return;
    }
    const int fieldEnd = p.fieldX + ScreenWidth;
    // With the field starting at column 100, a fill of [40, 300) paints [40, 100) here; the part
    // beyond the field's end, if any, is painted below.
    if (x1 < p.fieldX)
        std::fill(row + x1, row + std::min(x2, p.fieldX), color);
    if (x2 > fieldEnd)
        std::fill(row + std::max(x1, fieldEnd), row + x2, color);
}

} // namespace

void SurroundFill(int x1, int y1, int x2, int y2, Color color) {
    SurroundPicture& p = TheSurroundPicture();
    if (!p.drawing)
        return;
    // A rectangle wholly outside collapses to nothing: in a picture 800 wide, -20 and -5 both
    // become 0.
    x1 = std::clamp(x1, 0, p.width);
    x2 = std::clamp(x2, 0, p.width);
    y1 = std::clamp(y1, 0, p.height);
    y2 = std::clamp(y2, 0, p.height);
    if (x1 >= x2 || y1 >= y2)
        return;
    for (int y = y1; y < y2; ++y)
        FillRowOutsideField(p, y, x1, x2, color & 0xFFFFFFu);
    p.Changed(y1, y2, x1, x2);
}

void SurroundText(int x, int y, const char* text, Color color) {
    SurroundPicture& p = TheSurroundPicture();
    if (!p.drawing || text == nullptr || !HasDefaultFont())
        return;
    text = TranslatedText(text);
    color &= 0xFFFFFFu;
    // The pen counts 1/64 pixels, so fractions of an advance carry over: from x = 10 it starts at
    // 640, and an advance of 600 makes 1240, which is pixel 19.
    long long pen = static_cast<long long>(x) * 64;
    const int baseline = y + DefaultFontAscent();
    for (char32_t character = NextCharacter(text); character != 0; character = NextCharacter(text)) {
        const Glyph* glyph = GlyphOf(character);
        if (glyph == nullptr)
            continue;
        const int left = static_cast<int>(pen >> 6) + glyph->left;
        const int top = baseline - glyph->top;
        pen += glyph->advance;
        if (glyph->ink == nullptr || left >= p.width || left + glyph->width <= 0)
            continue;
        for (int row = 0; row < glyph->height; ++row) {
            const int py = top + row;
            if (py < 0 || py >= p.height)
                continue;
            const std::uint8_t* ink = glyph->ink + static_cast<std::ptrdiff_t>(row) * glyph->width;
            for (int column = 0; column < glyph->width; ++column) {
                const int px = left + column;
                if (ink[column] != 0 && px >= 0 && px < p.width && !p.InField(px, py))
                    p.Row(py)[px] = color;
            }
        }
        // A glyph wholly above or below the picture gives an empty row range, which Changed
        // ignores.
        p.Changed(std::max(top, 0), std::min(top + glyph->height, p.height), std::max(left, 0),
                  std::min(left + glyph->width, p.width));
    }
}
