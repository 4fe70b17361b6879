// PNG reading and writing through libpng's simplified interface.
#include "replay/PngFile.h"

#include <png.h>

#include "recording/SafeFile.h"

bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height,
              std::string& error) {
    // Width is widened before multiplying, so the product is not formed in int. Each pixel takes
    // three bytes: a 640 x 480 picture needs 921600.
    std::vector<png_byte> rgb(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        // The casts keep the low eight bits, so 0x00123456 gives 0x12, 0x34 and 0x56, and whatever
        // is in the top byte is dropped.
        rgb[i * 3 + 0] = static_cast<png_byte>(pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<png_byte>(pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<png_byte>(pixels[i]);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // Made in memory and written as every other file the tools write: whole, in place of a regular file
    // only. (libpng's own file writer removes the file it could not write, whatever that file was.)
    png_alloc_size_t size = 0;
    // A macro, which is why it takes image and not its address. It encodes once without storing,
    // to learn the size; the 0 after the pixels means rows packed without padding.
    if (!png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr)) {
        error = "cannot make the picture " + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr)) {
        error = "cannot make the picture " + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    // The second call sets size to the bytes it really wrote, so the string is trimmed to that
    // before it becomes the file.
    bytes.resize(size);
    return WriteFileSafely(path, bytes, error);
}

bool ReadPng(const std::string& path, std::vector<std::uint32_t>& pixels, int& width, int& height,
             std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = "cannot read " + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    // Must come after the begin call, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which computes from this one. libpng then converts grey, palette or 16-bit
    // pictures to three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        error = "cannot decode " + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    // The caller's width, height and pixels are first touched here, so a failed read leaves them
    // as they were.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The reverse of WritePng: bytes 0x12, 0x34, 0x56 become 0x00123456, with the top byte
        // zero.
        pixels[i] = (std::uint32_t{rgb[i * 3]} << 16) | (std::uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
    }
    return true;
}
