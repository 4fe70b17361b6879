// The inner loops that put a run of image pixels onto a run of back-buffer pixels.
#pragma once

#include <cstdint>

// Colour-keyed: pixels with alpha 0 (the key) leave the target alone, the rest replace it.
void CopyKeyedRow(std::uint32_t* target, const std::uint32_t* source, int count);
// Alpha blending: each channel becomes (s * a + t * (255 - a) + 127) / 255.
void BlendRow(std::uint32_t* target, const std::uint32_t* source, int count);
// Transparency off: every pixel replaces the target.
void CopyOpaqueRow(std::uint32_t* target, const std::uint32_t* source, int count);

// One pixel by the same rules, for loops that pick their source pixels one by one.
inline std::uint32_t BlendPixel(std::uint32_t target, std::uint32_t source) {
    std::uint32_t alpha = source >> 24;
    if (alpha == 255) {
        return source & 0x00FFFFFFu;
    }
    if (alpha == 0) {
        return target;
    }
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        std::uint32_t s = (source >> shift) & 0xFF;
        std::uint32_t t = (target >> shift) & 0xFF;
        result |= ((s * alpha + t * (255 - alpha) + 127) / 255) << shift;
    }
    return result;
}

inline std::uint32_t KeyedOver(std::uint32_t target, std::uint32_t source) {
    return (source >> 24) != 0 ? (source & 0x00FFFFFFu) : target;
}
