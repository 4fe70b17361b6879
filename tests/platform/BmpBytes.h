// The bytes of small BMP files built in memory, for the drawing tests and the drawing benchmark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline void PutLittle(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// A 24-bit BMP with a 40-byte info header; `rgb` is row-major from the top, 0xRRGGBB.
inline std::vector<std::uint8_t> Bmp24Bytes(int width, int height, const std::vector<std::uint32_t>& rgb,
                                            bool topDown = false) {
    std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> bytes(54 + rowBytes * height, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittle(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
    PutLittle(bytes, 10, 54, 4);
    PutLittle(bytes, 14, 40, 4);
    PutLittle(bytes, 18, static_cast<std::uint32_t>(width), 4);
    PutLittle(bytes, 22, static_cast<std::uint32_t>(topDown ? -height : height), 4);
    PutLittle(bytes, 26, 1, 2);
    PutLittle(bytes, 28, 24, 2);
    for (int y = 0; y < height; ++y) {
        int fileRow = topDown ? y : height - 1 - y;
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = rgb[static_cast<std::size_t>(y) * width + x];
            std::size_t at = 54 + fileRow * rowBytes + x * 3;
            bytes[at] = pixel & 0xFF;
            bytes[at + 1] = (pixel >> 8) & 0xFF;
            bytes[at + 2] = (pixel >> 16) & 0xFF;
        }
    }
    return bytes;
}
