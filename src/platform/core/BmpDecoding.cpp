// BMP pictures through SDL's reader, after the header has been checked here against the file's real size.
#include "platform/core/ImageDecoding.h"

#include "platform/core/PageFaults.h"

#include <SDL.h>

#include <cstdlib>

namespace {

// DecodeBmp lets CheckBmpHeader judge the raw header first, and only then has SDL load the picture
// from the same bytes. The loaded surface is converted to 32-bit ARGB and copied row by row, each
// pixel through KeyedPixel, into the Image. The little-endian readers here serve the header check
// alone. Each refusal returns false with a reason in `why`, and `out` is not written until the
// conversion has succeeded.
std::uint32_t Read16(const std::uint8_t* p) {
    return p[0] | (std::uint32_t{p[1]} << 8);
}
std::uint32_t Read32(const std::uint8_t* p) {
    return Read16(p) | (Read16(p + 2) << 16);
}

constexpr std::size_t FileHeaderSize = 14;

// SDL trusts the header more than a broken or hostile file deserves: check what it would act on.
bool CheckBmpHeader(const std::uint8_t* bytes, std::size_t size, std::string& why) {
    // 26 bytes hold the file header and the smallest info header, enough for the fixed fields read
    // next.
    if (size < FileHeaderSize + 12 || bytes[0] != 'B' || bytes[1] != 'M') {
        why = "not a BMP file";
        return false;
    }
    std::uint32_t pixelOffset = Read32(bytes + 10);
    std::uint32_t infoSize = Read32(bytes + 14);
    bool knownInfo = infoSize == 12 || infoSize == 40 || infoSize == 52 || infoSize == 56 ||
                     infoSize == 108 || infoSize == 124;
    // Once this passes, the fields of either header layout below lie inside the file.
    if (!knownInfo || FileHeaderSize + infoSize > size) {
        why = "broken BMP: unknown or cut header";
        return false;
    }
    if (pixelOffset < FileHeaderSize + infoSize || pixelOffset >= size) {
        why = "broken BMP: pixel data outside the file";
        return false;
    }

    const std::uint8_t* info = bytes + FileHeaderSize;
    long long width = 0;
    long long height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bitDepth = 0;
    std::uint32_t compression = 0;
    // The 12-byte header has unsigned 16-bit sizes and no compression field, so compression stays
    // 0.
    if (infoSize == 12) {
        width = Read16(info + 4);
        height = Read16(info + 6);
        planes = Read16(info + 8);
        bitDepth = Read16(info + 10);
    } else {
        width = static_cast<std::int32_t>(Read32(info + 4));
        height = static_cast<std::int32_t>(Read32(info + 8));
        planes = Read16(info + 12);
        bitDepth = Read16(info + 14);
        compression = Read32(info + 16);
    }
    // A negative height means that the rows run from the top down; only its size matters here. In
    // long long even the lowest 32-bit value has a positive counterpart.
    height = std::llabs(height);
    if (!ImageSizeAllowed(width, height)) {
        why = std::string("unusable BMP: ") + ImageSizeRefusal;
        return false;
    }
    bool knownDepth =
        bitDepth == 1 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16 || bitDepth == 24 || bitDepth == 32;
    // 1 and 2 are run-length coding for 8 and 4 bits; 3 is colour masks for 16 and 32 bits.
    bool knownPacking = compression == 0 || (compression == 1 && bitDepth == 8) ||
                        (compression == 2 && bitDepth == 4) ||
                        (compression == 3 && (bitDepth == 16 || bitDepth == 32));
    if (planes != 1 || !knownDepth || !knownPacking) {
        why = "unsupported BMP: bit depth or compression";
        return false;
    }
    // Run-length data has no size that follows from the dimensions, so only unpacked rows can be
    // measured against the file.
    if (compression == 0 || compression == 3) {
        // Rows are padded to 4 bytes: 3 pixels of 24 bits give (72 + 31) / 32 * 4 = 12 bytes, for
        // 9 of colour.
        long long rowBytes = (width * bitDepth + 31) / 32 * 4;
        if (pixelOffset + rowBytes * height > static_cast<long long>(size)) {
            why = "broken BMP: the file ends before its pixels do";
            return false;
        }
    }
    return true;
}

} // namespace

bool DecodeBmp(const std::uint8_t* bytes, std::size_t size, Image& out, std::string& why) {
    if (!CheckBmpHeader(bytes, size, why)) {
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    // The 1 makes SDL close the stream, also when loading fails, so no path here has to.
    SDL_Surface* loaded = stream != nullptr ? SDL_LoadBMP_RW(stream, 1) : nullptr;
    if (loaded == nullptr) {
        why = std::string("broken BMP: ") + SDL_GetError();
        return false;
    }
    // The result is a new surface, so the loaded one can go at once, before the result is tested.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr) {
        why = std::string("BMP not converted: ") + SDL_GetError();
        return false;
    }
    out.width = surface->w;
    out.height = surface->h;
    out.blends = false;
    ReserveMapped(out.pixels, static_cast<std::size_t>(out.width) * out.height);
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    SDL_LockSurface(surface);
    for (int y = 0; y < out.height; ++y) {
        // The pitch is in bytes and may exceed width * 4, so the row is found by a byte pointer
        // and cast afterwards. The target rows lie back to back.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * surface->pitch);
        std::uint32_t* target = out.pixels.data() + static_cast<std::size_t>(y) * out.width;
        for (int x = 0; x < out.width; ++x) {
            target[x] = KeyedPixel(row[x]);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}
