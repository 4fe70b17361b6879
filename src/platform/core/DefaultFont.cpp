// The default font's face and its glyph cache, held in fixed storage so that drawing text allocates nothing.
#include "platform/core/DefaultFont.h"

#include "platform/core/FontLookup.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace {

// Room for every character the game shows many times over; past it, glyphs are drawn afresh each time.
constexpr int CacheSlotBits = 10;
constexpr int CacheSlots = 1 << CacheSlotBits;
constexpr int CacheLimit = CacheSlots * 3 / 4;
constexpr std::size_t InkPoolBytes = 256 * 1024;
constexpr int ScratchSide = 64;

struct CacheSlot {
    bool used = false;
    char32_t character = 0;
    Glyph glyph;
};

FT_Library Library = nullptr;
FT_Face Face = nullptr;
int Ascent = 0;
// The default face is opened at the first text rather than as drawing starts: finding it waits for
// fontconfig, which the first frame, a picture alone, need not wait for.
bool OpenWhenFirstAsked = false;

CacheSlot Slots[CacheSlots];
int SlotsUsed = 0;
std::uint8_t InkPool[InkPoolBytes];
std::size_t InkUsed = 0;
Glyph Scratch;
std::uint8_t ScratchInk[ScratchSide * ScratchSide];

void ForgetGlyphs() {
    for (CacheSlot& slot : Slots) {
        slot = CacheSlot{};
    }
    SlotsUsed = 0;
    InkUsed = 0;
}

std::size_t SlotIndex(char32_t character) {
    return (static_cast<std::uint32_t>(character) * 2654435761u) >> (32 - CacheSlotBits);
}

// Renders one glyph in monochrome into `glyph`, its ink written to `ink` (room for `room` bytes).
// A glyph that cannot be drawn, or has no room, keeps its advance and shows no ink.
void RenderGlyph(char32_t character, Glyph& glyph, std::uint8_t* ink, std::size_t room) {
    glyph = Glyph{};
    FT_UInt index = FT_Get_Char_Index(Face, character);
    // The face's regular weight, hinted for monochrome: at 16 pixels, thickening the strokes sideways
    // by even half a pixel fills in the dense kanji of the help lines.
    if (FT_Load_Glyph(Face, index, FT_LOAD_TARGET_MONO) != 0) {
        return;
    }
    FT_GlyphSlot slot = Face->glyph;
    glyph.advance = slot->advance.x;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
        return;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    std::size_t size = static_cast<std::size_t>(bitmap.width) * bitmap.rows;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO || size > room) {
        return;
    }
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const unsigned char* bits = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            ink[row * bitmap.width + column] = (bits[column >> 3] >> (7 - (column & 7))) & 1;
        }
    }
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.ink = ink;
}

} // namespace

bool OpenFontFile(const char* path) {
    CloseDefaultFont();
    if (path == nullptr || FT_Init_FreeType(&Library) != 0) {
        Library = nullptr;
        return false;
    }
    if (FT_New_Face(Library, path, 0, &Face) != 0 || FT_Set_Pixel_Sizes(Face, 0, DefaultFontPixels) != 0) {
        CloseDefaultFont();
        return false;
    }
    // The face is asked for an em of 16 pixels: the characters themselves, leading left out, stand 16
    // pixels tall, as a 16-pixel request that is repeated without its leading would give.
    // The baseline sits at the face's ascent as the face states it, its fraction dropped; FreeType's own
    // size metrics round it up, which would set every line one row lower.
    if (FT_IS_SCALABLE(Face) && Face->units_per_EM > 0) {
        Ascent = static_cast<int>(static_cast<long>(Face->ascender) * DefaultFontPixels / Face->units_per_EM);
    } else {
        Ascent = static_cast<int>(Face->size->metrics.ascender >> 6);
    }
    return true;
}

bool OpenDefaultFont() {
    const std::string& file = DefaultFontFile();
    if (file.empty()) {
        CloseDefaultFont();
        return false;
    }
    return OpenFontFile(file.c_str());
}

void OpenDefaultFontWhenFirstAsked() {
    CloseDefaultFont();
    OpenWhenFirstAsked = true;
}

void CloseDefaultFont() {
    OpenWhenFirstAsked = false;
    if (Face != nullptr) {
        FT_Done_Face(Face);
        Face = nullptr;
    }
    if (Library != nullptr) {
        FT_Done_FreeType(Library);
        Library = nullptr;
    }
    Ascent = 0;
    ForgetGlyphs();
}

bool HasDefaultFont() {
    if (OpenWhenFirstAsked && !OpenDefaultFont()) {
        static bool told = false;
        if (!told) {
            // Said once a run, like the other parts the platform does without; the game never asks.
            std::fprintf(
                stderr,
                "zembrak: no font with Japanese letters could be opened; the menu text stays blank\n");
            told = true;
        }
    }
    return Face != nullptr;
}

int DefaultFontAscent() {
    return Ascent;
}

const Glyph* GlyphOf(char32_t character) {
    if (!HasDefaultFont()) {
        return nullptr;
    }
    std::size_t index = SlotIndex(character);
    while (Slots[index].used) {
        if (Slots[index].character == character) {
            return &Slots[index].glyph;
        }
        index = (index + 1) % CacheSlots;
    }
    // Every glyph gets the same room, the scratch glyph's, so whether it is kept never changes its look.
    if (SlotsUsed >= CacheLimit || InkPoolBytes - InkUsed < sizeof ScratchInk) {
        RenderGlyph(character, Scratch, ScratchInk, sizeof ScratchInk);
        return &Scratch;
    }
    CacheSlot& slot = Slots[index];
    RenderGlyph(character, slot.glyph, InkPool + InkUsed, sizeof ScratchInk);
    InkUsed += static_cast<std::size_t>(slot.glyph.width) * slot.glyph.height;
    slot.used = true;
    slot.character = character;
    ++SlotsUsed;
    return &slot.glyph;
}
