// Reading a picture file: its head is checked first, so a file that is no picture, or is far larger than
// the picture it declares, is refused before it is read whole; the decoder its signature names does the rest.
#include "platform/core/ImageDecoding.h"

#include "platform/DataFiles.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Enough for the PNG signature with its IHDR chunk and for the BMP headers up to the picture's size.
constexpr std::size_t PictureHeadBytes = 32;
// Headers, palettes, metadata and the framing of compressed data, beyond the pixels themselves.
constexpr std::size_t PictureFileSlack = 1u << 20;

std::uint32_t Little16(const std::uint8_t* p) {
    return p[0] | (std::uint32_t{p[1]} << 8);
}
std::uint32_t Little32(const std::uint8_t* p) {
    return Little16(p) | (Little16(p + 2) << 16);
}
std::uint32_t Big32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool IsPng(const std::uint8_t* bytes, std::size_t size) {
    return size >= sizeof PngSignature && std::memcmp(bytes, PngSignature, sizeof PngSignature) == 0;
}
bool IsBmp(const std::uint8_t* bytes, std::size_t size) {
    return size >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

// The width and height the head declares, or false with `why`.
bool DeclaredSize(const std::vector<unsigned char>& head, long long& width, long long& height,
                  std::string& why) {
    const std::uint8_t* bytes = head.data();
    if (IsPng(bytes, head.size())) {
        // The IHDR chunk must come first, 13 bytes long.
        if (head.size() < 24 || Big32(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
            why = "broken PNG: no IHDR chunk at its start";
            return false;
        }
        width = Big32(bytes + 16);
        height = Big32(bytes + 20);
    } else if (IsBmp(bytes, head.size())) {
        if (head.size() < 26) {
            why = "broken BMP: unknown or cut header";
            return false;
        }
        if (Little32(bytes + 14) == 12) {
            width = Little16(bytes + 18);
            height = Little16(bytes + 20);
        } else {
            width = static_cast<std::int32_t>(Little32(bytes + 18));
            height = std::llabs(static_cast<std::int32_t>(Little32(bytes + 22)));
        }
    } else {
        why = head.empty() ? "the file is empty" : "neither a PNG nor a BMP file";
        return false;
    }
    if (!ImageSizeAllowed(width, height)) {
        why = "it declares " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels; the game shows pictures of at most " + std::to_string(MaxImageWidth) + " x " +
              std::to_string(MaxImageHeight);
        return false;
    }
    return true;
}

} // namespace

bool DecodePicture(const std::uint8_t* bytes, std::size_t size, Image& out, std::string& why) {
    if (IsPng(bytes, size)) {
        return DecodePng(bytes, size, out, why);
    }
    if (IsBmp(bytes, size)) {
        return DecodeBmp(bytes, size, out, why);
    }
    why = size == 0 ? "the file is empty" : "neither a PNG nor a BMP file";
    return false;
}

bool ReadPictureFile(const char* path, Image& out, std::string& why) {
    std::vector<unsigned char> bytes;
    long long width = 0;
    long long height = 0;
    if (!ReadDataFileStart(path, PictureHeadBytes, bytes, why) || !DeclaredSize(bytes, width, height, why)) {
        return false;
    }
    // At most 8 bytes a pixel (16-bit RGBA PNG; run-length BMP takes at most 2) and 2 more a row.
    const auto largest = static_cast<std::size_t>(height * (width * 8 + 2)) + PictureFileSlack;
    return ReadDataFile(path, largest, bytes, why) && DecodePicture(bytes.data(), bytes.size(), out, why);
}
