// PNG pictures through libpng, read from memory; a short read or any libpng error refuses the file.
#include "platform/core/ImageDecoding.h"

#include "platform/core/PageFaults.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <utility>

namespace {

// Decodes a PNG held in memory into one block of 32-bit pixels. DecodePng owns the source cursor
// and the buffers, and ReadPngPixels drives libpng, which pulls its bytes through ReadFromSource.
// Errors raised by libpng or by the callbacks end in a longjmp back to ReadPngPixels, which frees
// the libpng structs and returns false. The output image is filled in only after a complete
// decode.
struct PngSource {
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t position;
    const char* error;
};

// Lives in the caller's frame, so that a longjmp out of libpng skips no destructor.
struct PngBuffers {
    std::vector<std::uint32_t> pixels;
    std::vector<png_bytep> rows;
};

void ReadFromSource(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // The position never passes the size, so this subtraction cannot wrap, while adding the count
    // to the position could.
    if (source->size - source->position < count) {
        png_error(png, "the file ends too early");
    }
    std::memcpy(out, source->bytes + source->position, count);
    source->position += count;
}

void OnPngError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    source->error = message;
    png_longjmp(png, 1);
}

// Warnings are dropped and decoding goes on.
void OnPngWarning(png_structp, png_const_charp) {}

// Decodes straight into 0xAARRGGBB pixels: libpng orders each pixel's bytes as that word holds them in
// memory, with an opaque alpha where the picture has none. Only plain locals live here between setjmp and
// longjmp.
bool ReadPngPixels(PngSource& source, PngBuffers& buffers, int& width, int& height, bool& blends) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnPngError, OnPngWarning);
    if (png == nullptr) {
        source.error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        source.error = "out of memory";
        return false;
    }
    // Must come before the calls below, since any of them may raise an error and land here. Both
    // pointers were set before the setjmp and stay unchanged after it, so they are still valid to
    // free.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, ReadFromSource);
    png_set_user_limits(png, MaxImageWidth, MaxImageHeight);
    png_read_info(png, info);

    png_uint_32 w = 0;
    png_uint_32 h = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &w, &h, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    if (!ImageSizeAllowed(w, h)) {
        png_error(png, ImageSizeRefusal);
    }
    // Transparency can also come from a tRNS chunk, in a picture whose colour type has no alpha
    // channel.
    bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    blends = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || hasTransparency;

    // The transformations from here on bring every colour type and bit depth to four channels of 8
    // bits.
    if (bitDepth == 16) {
        png_set_strip_16(png);
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    // Grey pictures, with or without alpha; palette pictures carry the colour bit and do not come
    // here.
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) {
        if (bitDepth < 8) {
            png_set_expand_gray_1_2_4_to_8(png);
        }
        png_set_gray_to_rgb(png);
    }
    if (hasTransparency) {
        png_set_tRNS_to_alpha(png);
    }
    // The word 0xFF102030 lies in memory as 30 20 10 FF on a little-endian machine, so blue goes
    // first and alpha last. On a big-endian one it is FF 10 20 30, with alpha in front.
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        if (!blends) {
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        }
    } else {
        png_set_swap_alpha(png);
        if (!blends) {
            png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
        }
    }
    png_set_interlace_handling(png);
    // Makes the row size reflect the transformations, so it has to follow all of them.
    png_read_update_info(png, info);
    // The rows below are set exactly w pixels apart, so a longer row would run into the next one
    // and, at the last, past the buffer.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) {
        png_error(png, "unexpected row layout");
    }

    // Comes before the resize, whose zero fill would otherwise touch the new pages one by one.
    ReserveMapped(buffers.pixels, static_cast<std::size_t>(w) * h);
    buffers.pixels.resize(static_cast<std::size_t>(w) * h);
    buffers.rows.resize(h);
    for (png_uint_32 row = 0; row < h; ++row) {
        // These pointers lead into the pixel vector, which must not grow until the image is read.
        buffers.rows[row] =
            reinterpret_cast<png_bytep>(buffers.pixels.data() + static_cast<std::size_t>(row) * w);
    }
    png_read_image(png, buffers.rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace

bool DecodePng(const std::uint8_t* bytes, std::size_t size, Image& out, std::string& why) {
    PngSource source{bytes, size, 0, nullptr};
    PngBuffers buffers;
    int width = 0;
    int height = 0;
    bool blends = false;
    if (!ReadPngPixels(source, buffers, width, height, blends)) {
        why = std::string("broken PNG: ") + (source.error != nullptr ? source.error : "unknown fault");
        return false;
    }
    out.width = width;
    out.height = height;
    out.blends = blends;
    out.pixels = std::move(buffers.pixels);
    // Only pictures without transparency of their own go through KeyedPixel; the others keep their
    // decoded alpha.
    if (!blends) {
        for (std::uint32_t& pixel : out.pixels) {
            pixel = KeyedPixel(pixel);
        }
    }
    return true;
}
