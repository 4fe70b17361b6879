// The one in-memory form every decoded picture is converted to, so that drawing is a plain loop.
#pragma once

#include <cstdint>
#include <vector>

// The game shows its pictures on a 640 x 480 frame, each whole or cut into pieces laid side by side. Twice
// the frame each way is room for any sheet of pieces and more than the frame can show; a picture declaring
// more is refused before anything is allocated for it. Eleven pictures of the most (4.7 MB each) stay
// within 64 MB, where as many of 4096 x 4096 pixels took 740 MB.
constexpr int MaxImageWidth = 1280;
constexpr int MaxImageHeight = 960;

// Whether a picture of this declared size may be decoded.
inline bool ImageSizeAllowed(long long width, long long height) {
    return width > 0 && height > 0 && width <= MaxImageWidth && height <= MaxImageHeight;
}
// Why a decoder refuses such a picture.
constexpr const char* ImageSizeRefusal =
    "the picture is empty or larger than the 1280 x 960 pixels the game shows";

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
