// BMP and PNG writers whose output depends only on the pixels.
#include "assetgen/ImageFiles.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Lowest byte first whatever the host's byte order: 2835 (0x0B13) in four bytes becomes 13 0B 00
// 00.
void PutLe(std::vector<unsigned char>& out, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

bool WriteAll(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the test so the file is closed even after a short write. Its result
    // matters too, since buffered bytes may only fail to reach the disk at that point.
    if (std::fclose(f) != 0 || !ok) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace

bool WriteBmp(const std::string& path, const Canvas& canvas, std::string& error) {
    const int w = canvas.Width(), h = canvas.Height();
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and a stride of 16,
    // while 48 pixels take 144 and need no padding.
    const int stride = (w * 3 + 3) / 4 * 4;
    const unsigned imageBytes = static_cast<unsigned>(stride * h);
    std::vector<unsigned char> out;
    out.reserve(54 + imageBytes);
    out.push_back('B');
    out.push_back('M');
    // The 54 bytes are the 14-byte file header plus the 40-byte info header. The fields must stay
    // in this order and width, as readers find them by position.
    PutLe(out, 54 + imageBytes, 4);
    PutLe(out, 0, 4);
    PutLe(out, 54, 4);
    PutLe(out, 40, 4);
    PutLe(out, static_cast<unsigned>(w), 4);
    PutLe(out, static_cast<unsigned>(h), 4); // positive height: bottom-up rows
    PutLe(out, 1, 2);
    PutLe(out, 24, 2);
    PutLe(out, 0, 4); // BI_RGB
    PutLe(out, imageBytes, 4);
    PutLe(out, 2835, 4); // 72 dpi
    PutLe(out, 2835, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Rgba c = canvas.At(x, y);
            // BMP stores blue first.
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        for (int pad = w * 3; pad < stride; ++pad) {
            out.push_back(0);
        }
    }
    return WriteAll(path, out, error);
}

namespace {

// libpng hands over its output piece by piece; the io pointer is the vector passed to
// png_set_write_fn.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

} // namespace

bool WritePng(const std::string& path, const Canvas& canvas, std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One test covers both failures, because info is null when png is.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "libpng could not start";
        return false;
    }
    std::vector<unsigned char> bytes;
    std::vector<png_bytep> rows(static_cast<std::size_t>(canvas.Height()));
    std::vector<unsigned char> pixels(static_cast<std::size_t>(canvas.Width()) * canvas.Height() * 4);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const Rgba c = canvas.At(x, y);
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * canvas.Width() + x) * 4];
            // Fully transparent pixels carry no colour, so they compress alike however they were reached.
            p[0] = c.a ? c.r : 0;
            p[1] = c.a ? c.g : 0;
            p[2] = c.a ? c.b : 0;
            p[3] = c.a;
        }
        // These pointers reach into `pixels`, which must not be resized before png_write_png has
        // returned.
        rows[static_cast<std::size_t>(y)] = &pixels[static_cast<std::size_t>(y) * canvas.Width() * 4];
    }
    // libpng reports an error by jumping back here. The vectors are built before this point so
    // that the early return still destroys them, and png and info are not reassigned afterwards,
    // so they can still be freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "libpng failed to encode " + path;
        return false;
    }
    png_set_write_fn(png, &bytes, AppendToVector, FlushNothing);
    // Level, strategy and filters are set explicitly so the bytes do not hang on library defaults.
    png_set_compression_level(png, 9);
    png_set_compression_strategy(png, 0); // Z_DEFAULT_STRATEGY
    png_set_filter(png, 0, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.Width()),
                 static_cast<png_uint_32>(canvas.Height()), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Must precede png_write_png, which takes the rows from info.
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    // The file is opened only once encoding has succeeded, so a libpng failure leaves an existing
    // file untouched.
    return WriteAll(path, bytes, error);
}
