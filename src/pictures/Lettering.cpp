// FreeType lettering into masks, and the integer mask filters that dress it up.
#include "pictures/Lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace {

// Debian's fonts-dejavu-core and fonts-ipafont-gothic; fixed paths so the pictures never change face.
const char* const FontPaths[2] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
};

// Next code point of a UTF-8 string; malformed bytes come out as themselves.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    // The lead byte's high bits tell how many continuation bytes follow. Needs i < s.size(); i
    // moves on by at least one byte, so the callers' loops end even on malformed text.
    const auto b = static_cast<unsigned char>(s[i++]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
    // Each further byte adds six bits: E3 83 9D gives 0x3, then 0xC3, then 0x30DD. The size test
    // ends a sequence that the end of the string cuts short.
    while (extra-- > 0 && i < s.size()) {
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

FT_Face AsFace(void* f) {
    return static_cast<FT_Face>(f);
}

} // namespace

Lettering::Lettering() = default;

Lettering::~Lettering() {
    // Faces go before the library, since FT_Done_FreeType also destroys the faces that belong to
    // it. The null checks cover an Open that failed halfway or was not called.
    for (void* f : faces_) {
        if (f) {
            FT_Done_Face(AsFace(f));
        }
    }
    if (library_) {
        FT_Done_FreeType(static_cast<FT_Library>(library_));
    }
}

// Must succeed before Measure or Draw, which use faces_ without checking it.
bool Lettering::Open(std::string& error) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        error = "FreeType could not start";
        return false;
    }
    // Stored before the fonts load, so that the destructor releases the library even when a font
    // is missing.
    library_ = lib;
    for (int i = 0; i < 2; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Face(lib, FontPaths[i], 0, &face) != 0) {
            error = std::string("font not found: ") + FontPaths[i] +
                    " (install fonts-dejavu-core and fonts-ipafont-gothic)";
            return false;
        }
        // The index is the Face enumerator's value, so FontPaths must keep the enum's order:
        // Latin, then Japanese.
        faces_[i] = face;
    }
    return true;
}

// Adds up the glyphs' advances without drawing. The size is set on the shared face at every call,
// because the call before may have left another one.
int Lettering::Measure(const std::string& text, Face which, int pixelSize) {
    FT_Face face = AsFace(faces_[static_cast<int>(which)]);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    long pen = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (FT_Load_Char(face, NextCodePoint(text, i), FT_LOAD_DEFAULT) == 0) {
            pen += face->glyph->advance.x;
        }
    }
    // Advances are in 1/64 pixel. Rounding only the sum keeps small errors from piling up: 1000 is
    // 15.6 pixels and gives 1032 >> 6 = 16.
    return static_cast<int>((pen + 32) >> 6);
}

void Lettering::Draw(Mask& mask, const std::string& text, Face which, int pixelSize, int x, int baseline) {
    FT_Face face = AsFace(faces_[static_cast<int>(which)]);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    // The pen counts in 1/64 pixel as in Measure, so that a line ends where its measured width
    // says.
    long pen = static_cast<long>(x) << 6;
    for (std::size_t i = 0; i < text.size();) {
        if (FT_Load_Char(face, NextCodePoint(text, i), FT_LOAD_RENDER) != 0) {
            // A glyph that fails to load leaves the pen where it is, just as Measure adds nothing
            // for it.
            continue;
        }
        const FT_GlyphSlot g = face->glyph;
        const int left = static_cast<int>((pen + 32) >> 6) + g->bitmap_left;
        // bitmap_top counts upwards from the baseline while rows count downwards, hence the
        // subtraction.
        const int top = baseline - g->bitmap_top;
        for (unsigned row = 0; row < g->bitmap.rows; ++row) {
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                const int px = left + static_cast<int>(col), py = top + static_cast<int>(row);
                // Clips pixel by pixel, so a line may start or end outside the mask.
                if (px < 0 || py < 0 || px >= mask.width || py >= mask.height) {
                    continue;
                }
                // Rows are pitch bytes apart, which can be more than the glyph's width.
                const int v = g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col];
                auto& cell = mask.cover[static_cast<std::size_t>(py) * mask.width + px];
                // Overlapping glyphs add up and stop at 255; without the limit 200 + 100 would
                // wrap round to 44.
                cell = static_cast<std::uint8_t>(std::min(255, cell + v));
            }
        }
        pen += g->advance.x;
    }
}

void Lettering::DrawCentred(Mask& mask, const std::string& text, Face face, int pixelSize, int centreX,
                            int baseline) {
    Draw(mask, text, face, pixelSize, centreX - Measure(text, face, pixelSize) / 2, baseline);
}

namespace {

// The rows and columns where a mask has coverage, grown by a margin and kept inside the mask.
struct Extent {
    int x0, y0, x1, y1; // x1 and y1 excluded
};

Extent CoveredExtent(const Mask& mask, int grow) {
    // Starts inside out, so the first covered pixel sets all four sides.
    Extent e{mask.width, mask.height, 0, 0};
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (mask.cover[static_cast<std::size_t>(y) * mask.width + x] != 0) {
                e = Extent{std::min(e.x0, x), std::min(e.y0, y), std::max(e.x1, x + 1),
                           std::max(e.y1, y + 1)};
            }
        }
    }
    // A covered pixel makes x1 at least 1, so 0 means an empty mask. The empty extent makes the
    // callers' loops do nothing.
    if (e.x1 == 0) {
        return Extent{0, 0, 0, 0};
    }
    return Extent{std::max(0, e.x0 - grow), std::max(0, e.y0 - grow), std::min(mask.width, e.x1 + grow),
                  std::min(mask.height, e.y1 + grow)};
}

} // namespace

Mask Dilate(const Mask& mask, int radius) {
    Mask out(mask.width, mask.height);
    // Pixels further than the radius from any coverage stay 0, so they are not visited.
    const Extent e = CoveredExtent(mask, radius);
    for (int y = e.y0; y < e.y1; ++y) {
        for (int x = e.x0; x < e.x1; ++x) {
            int best = 0;
            for (int dy = -radius; dy <= radius && best < 255; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    // The added radius rounds the disc off: at radius 2 the limit is 6, which
                    // takes in (2, 1) at 5 and leaves out (2, 2) at 8.
                    if (dx * dx + dy * dy <= radius * radius + radius) {
                        best = std::max(best, static_cast<int>(mask.At(x + dx, y + dy)));
                    }
                }
            }
            out.cover[static_cast<std::size_t>(y) * mask.width + x] = static_cast<std::uint8_t>(best);
        }
    }
    return out;
}

Mask Blur(const Mask& mask, int radius) {
    Mask a = mask;
    const int n = 2 * radius + 1;
    // Two passes spread the coverage by twice the radius at most.
    const Extent e = CoveredExtent(mask, 2 * radius);
    // Each pass averages along rows into h, then along columns back into a, which costs far less
    // than a square window. The extent already has room for both passes.
    for (int pass = 0; pass < 2; ++pass) {
        Mask h(a.width, a.height);
        for (int y = e.y0; y < e.y1; ++y) {
            for (int x = e.x0; x < e.x1; ++x) {
                int sum = 0;
                for (int d = -radius; d <= radius; ++d) {
                    sum += a.At(x + d, y);
                }
                // Divides by the full window even at the mask's edge, where At gives 0, so
                // coverage fades there. Radius 0 leaves the mask as it was.
                h.cover[static_cast<std::size_t>(y) * a.width + x] = static_cast<std::uint8_t>(sum / n);
            }
        }
        for (int y = e.y0; y < e.y1; ++y) {
            for (int x = e.x0; x < e.x1; ++x) {
                int sum = 0;
                for (int d = -radius; d <= radius; ++d) {
                    sum += h.At(x, y + d);
                }
                a.cover[static_cast<std::size_t>(y) * a.width + x] = static_cast<std::uint8_t>(sum / n);
            }
        }
    }
    return a;
}

void Paint(Canvas& canvas, const Mask& mask, const Shader& shade, int dx, int dy) {
    const Extent e = CoveredExtent(mask, 0);
    for (int y = e.y0; y < e.y1; ++y) {
        for (int x = e.x0; x < e.x1; ++x) {
            const int c = mask.At(x, y);
            if (c > 0) {
                // The shader is asked at the pixel's centre in canvas coordinates, offset
                // included, not in the mask's own.
                canvas.Blend(x + dx, y + dy, shade(x + dx + 0.5, y + dy + 0.5), c);
            }
        }
    }
}

void Paint(Canvas& canvas, const Mask& mask, Rgba colour, int dx, int dy) {
    Paint(
        canvas, mask, [colour](double, double) { return colour; }, dx, dy);
}

void PaintStyled(Canvas& canvas, const Mask& text, const TitleStyle& style, int textTop, int textBottom) {
    // Paints from back to front: shadow, outline, fill. The shadow is blurred from the outline,
    // not the bare text, so it shows beyond the outline's edge.
    const Mask outline = Dilate(text, style.outlineRadius);
    Paint(canvas, Blur(outline, style.shadowBlur), style.shadow, style.shadowOffset, style.shadowOffset);
    Paint(canvas, outline, style.outline);
    // At least 1, so that equal top and bottom do not divide by zero.
    const int span = std::max(1, textBottom - textTop);
    Paint(canvas, text, [&](double, double y) {
        // The weight runs from 0 at textTop to 256 at textBottom: with 180 and 258, y = 219 gives
        // 128. The two bounds shape only the gradient and clip nothing.
        return Mix(style.top, style.bottom, static_cast<int>((y - textTop) * 256 / span));
    });
}
