// DrawTextLine: one line of UTF-8 text in the default font, glyph pixels set in one colour.
#include "platform/Draw.h"
#include "platform/TextCatalog.h"

#include "platform/QuietPlay.h"
#include "platform/core/Canvas.h"
#include "platform/core/DefaultFont.h"
#include "platform/core/Utf8.h"

#include <cstddef>

namespace {

// DrawTextLine and TextLineWidth walk a line the same way: translate it, decode it character by
// character and add up advances in 1/64 pixels, so the measured width follows the drawn pen.
// PutGlyph cuts each glyph to the canvas and sets its inked pixels. Measuring does not look at the
// quiet switch, so it gives the same width during quiet play.
constexpr char32_t IdeographicSpace = 0x3000;

void PutGlyph(const Glyph& glyph, int left, int top, Color color) {
    Span columns = ClipSpan(left, glyph.width, ScreenWidth);
    Span rows = ClipSpan(top, glyph.height, ScreenHeight);
    if (glyph.ink == nullptr || columns.Empty() || rows.Empty()) {
        return;
    }
    BeginDrawing(rows, columns);
    int count = columns.end - columns.begin;
    for (int y = rows.begin; y < rows.end; ++y) {
        // Skips the ink rows and columns cut off at the top and left: with left at -3 and columns
        // starting at 0, reading starts at ink column 3.
        const std::uint8_t* ink =
            glyph.ink + static_cast<std::ptrdiff_t>(y - top) * glyph.width + (columns.begin - left);
        std::uint32_t* target = CanvasRow(y) + columns.begin;
        for (int i = 0; i < count; ++i) {
            if (ink[i] != 0) {
                target[i] = color;
            }
        }
    }
}

} // namespace

int DrawTextLine(int x, int y, const char* text, Color color, Color /*edgeColor*/) {
    if (IsQuiet()) {
        return 0;
    }
    if (text == nullptr) {
        return -1;
    }
    if (!HasDefaultFont()) {
        return 0;
    }
    text = TranslatedText(text);
    color &= 0x00FFFFFFu;
    long long pen = static_cast<long long>(x) * 64;
    long long baseline = static_cast<long long>(y) + DefaultFontAscent();
    for (char32_t character = NextCharacter(text); character != 0; character = NextCharacter(text)) {
        const Glyph* glyph = GlyphOf(character);
        if (glyph == nullptr) {
            continue;
        }
        bool blank = character == U' ' || character == IdeographicSpace;
        long long left = (pen >> 6) + glyph->left;
        long long top = baseline - glyph->top;
        // Far off the surface nothing can show; skipping it also keeps the positions within int.
        bool near =
            left > -ScreenWidth && left < 2 * ScreenWidth && top > -ScreenHeight && top < 2 * ScreenHeight;
        if (!blank && near) {
            PutGlyph(*glyph, static_cast<int>(left), static_cast<int>(top), color);
        }
        // Advanced for blank and far-off glyphs too, so a line starting left of the surface can
        // still run into view.
        pen += glyph->advance;
    }
    return 0;
}

int TextLineWidth(const char* text) {
    if (text == nullptr || !HasDefaultFont()) {
        return 0;
    }
    text = TranslatedText(text);
    long long pen = 0;
    for (char32_t character = NextCharacter(text); character != 0; character = NextCharacter(text)) {
        if (const Glyph* glyph = GlyphOf(character)) {
            pen += glyph->advance;
        }
    }
    // Rounded down once, at the end: three advances of 600 give 1800, or 28 pixels, where rounding
    // each would give 27.
    return static_cast<int>(pen >> 6);
}
