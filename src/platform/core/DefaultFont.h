// The default font: found through fontconfig, drawn by FreeType without anti-aliasing, glyphs kept once
// drawn.
#pragma once

#include <cstdint>

// The face is set so that its em, the characters without any leading, is this many pixels tall.
constexpr int DefaultFontPixels = 16;

struct Glyph {
    int left = 0; // columns from the pen to the glyph's first column
    int top = 0;  // rows from the glyph's first row down to the baseline
    int width = 0;
    int height = 0;
    long advance = 0;                  // how far the pen moves, in 1/64 pixel
    const std::uint8_t* ink = nullptr; // width x height, row-major, 1 where the glyph is drawn
};

// Looks the default face up (IPAGothic, else any monospace face for Japanese) and opens it.
// false when there is none: text then draws nothing.
bool OpenDefaultFont();
// Closes the face, to open the default one when text first asks for it (HasDefaultFont, GlyphOf); one
// line on stderr then if there is none.
void OpenDefaultFontWhenFirstAsked();
// Opens this font file as the default font; false when FreeType cannot use it.
bool OpenFontFile(const char* path);
void CloseDefaultFont();
bool HasDefaultFont();
// Rows from a line's top to its baseline.
int DefaultFontAscent();
// The character's glyph, drawn at first use and kept; nullptr without a font. After the first use of a
// character this allocates nothing.
const Glyph* GlyphOf(char32_t character);
