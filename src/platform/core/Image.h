// The one in-memory form every decoded picture is converted to, so that drawing is a plain loop.
#pragma once

#include <cstdint>
#include <vector>

// Pictures larger than this on either side are refused before anything is allocated for them.
constexpr int MaxImageSide = 4096;

struct Image {
    int width = 0;
    int height = 0;
    // True for pictures with an alpha channel (PNG alpha or tRNS): they blend. Otherwise the picture
    // is colour-keyed and each pixel's alpha is 0 for the key colour black and 255 for the rest.
    bool blends = false;
    // Every pixel has alpha 255, so drawing it with transparency is a plain copy. Set when stored.
    bool opaque = false;
    // Row-major 0xAARRGGBB.
    std::vector<std::uint32_t> pixels;
};

// The colour-keyed form of an opaque 0x??RRGGBB pixel.
inline std::uint32_t KeyedPixel(std::uint32_t rgb) {
    rgb &= 0x00FFFFFFu;
    return rgb == 0 ? 0u : (rgb | 0xFF000000u);
}
