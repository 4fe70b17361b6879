// The picture the window shows when the surround is on: the layer's drawing around the frame, and the
// frame's changed rows put into it, pixel for pixel.
#include "platform/Surround.h"
#include "platform/TextCatalog.h"
#include "platform/core/DefaultFont.h"
#include "platform/core/DrawingCore.h"
#include "platform/core/Utf8.h"
#include "platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <cstring>

namespace {

// The surround's picture and the rows drawing changed in it since it was last shown.
struct SurroundPicture {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    int fieldX = 0, fieldY = 0;
    int firstChanged = 0, endChanged = 0;
    int leftChanged = 0, rightChanged = 0;
    bool drawing = false; // only the layer's DrawSurround draws

    void Changed(int first, int end, int left, int right) {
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
    std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
    bool InField(int x, int y) const {
        return x >= fieldX && x < fieldX + ScreenWidth && y >= fieldY && y < fieldY + ScreenHeight;
    }
};

SurroundPicture& Picture() {
    static SurroundPicture picture;
    return picture;
}

// Fills [x1, x2) of row y, leaving the frame's columns alone.
void FillRowOutsideField(SurroundPicture& p, int y, int x1, int x2, std::uint32_t color) {
    std::uint32_t* row = p.Row(y);
    if (y < p.fieldY || y >= p.fieldY + ScreenHeight) {
        std::fill(row + x1, row + x2, color);
        return;
    }
    const int fieldEnd = p.fieldX + ScreenWidth;
    if (x1 < p.fieldX)
        std::fill(row + x1, row + std::min(x2, p.fieldX), color);
    if (x2 > fieldEnd)
        std::fill(row + std::max(x1, fieldEnd), row + x2, color);
}

} // namespace

void SurroundFill(int x1, int y1, int x2, int y2, Color color) {
    SurroundPicture& p = Picture();
    if (!p.drawing)
        return;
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
    SurroundPicture& p = Picture();
    if (!p.drawing || text == nullptr || !HasDefaultFont())
        return;
    text = TranslatedText(text);
    color &= 0xFFFFFFu;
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
        p.Changed(std::max(top, 0), std::min(top + glyph->height, p.height), std::max(left, 0),
                  std::min(left + glyph->width, p.width));
    }
}

ShownPicture SdlComposePicture(const std::uint32_t* frame, int firstRow, int endRow) {
    SdlPlatform& s = Sdl();
    const PictureLayout& layout = s.placement.picture;
    if (!layout.surround)
        return {frame, ScreenWidth, ScreenHeight, firstRow, endRow};
    SurroundPicture& p = Picture();
    const bool fresh = p.width != layout.width || p.height != layout.height || p.fieldX != layout.fieldX ||
                       p.fieldY != layout.fieldY || s.surroundFresh;
    s.surroundFresh = false;
    if (fresh) {
        p.width = layout.width;
        p.height = layout.height;
        p.fieldX = layout.fieldX;
        p.fieldY = layout.fieldY;
        p.pixels.assign(static_cast<std::size_t>(p.width) * p.height, 0u);
        firstRow = 0;
        endRow = ScreenHeight;
    }
    p.firstChanged = p.endChanged = 0;
    if (fresh)
        p.Changed(0, p.height, 0, p.width);
    if (s.overlay != nullptr) {
        SurroundPlace place;
        place.width = layout.width;
        place.height = layout.height;
        place.fieldX = layout.fieldX;
        place.fieldY = layout.fieldY;
        place.panelX = layout.panelX;
        place.panelY = layout.panelY;
        place.panelWidth = layout.panelWidth;
        place.panelHeight = layout.panelHeight;
        place.fresh = fresh;
        p.drawing = true;
        s.overlay->DrawSurround(place, OverlayNowMs());
        p.drawing = false;
    }
    for (int row = firstRow; row < endRow; ++row)
        std::memcpy(p.Row(p.fieldY + row) + p.fieldX, frame + static_cast<std::ptrdiff_t>(row) * ScreenWidth,
                    ScreenWidth * sizeof(std::uint32_t));
    ShownPicture shown{p.pixels.data(), p.width, p.height, p.fieldY + firstRow, p.fieldY + endRow};
    // The frame's rows are sent only as wide as the frame: the surround beside them has not changed.
    shown.firstLeft = fresh ? 0 : p.fieldX;
    shown.firstRight = fresh ? p.width : p.fieldX + ScreenWidth;
    if (firstRow >= endRow) {
        // The surround's change alone, as the second band, cut to its columns.
        shown.firstRow = shown.endRow = 0;
        shown.otherFirst = p.firstChanged;
        shown.otherEnd = p.endChanged;
        shown.otherLeft = p.leftChanged;
        shown.otherRight = p.rightChanged;
        return shown;
    }
    // The surround's band joins the frame's unless some rows lie between them.
    constexpr int Apart = 16;
    if (p.firstChanged < p.endChanged) {
        if (p.firstChanged > shown.endRow + Apart || p.endChanged + Apart < shown.firstRow) {
            shown.otherFirst = p.firstChanged;
            shown.otherEnd = p.endChanged;
            shown.otherLeft = p.leftChanged;
            shown.otherRight = p.rightChanged;
        } else {
            shown.firstRow = std::min(shown.firstRow, p.firstChanged);
            shown.endRow = std::max(shown.endRow, p.endChanged);
            shown.firstLeft = std::min(shown.firstLeft, p.leftChanged);
            shown.firstRight = std::max(shown.firstRight, p.rightChanged);
        }
    }
    return shown;
}

ShownPicture SdlLastPicture() {
    SdlPlatform& s = Sdl();
    SurroundPicture& p = Picture();
    if (!s.placement.picture.surround || p.pixels.empty())
        return {BackBufferPixels(), ScreenWidth, ScreenHeight, 0, ScreenHeight};
    return {p.pixels.data(), p.width, p.height, 0, p.height};
}
