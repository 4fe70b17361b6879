// What the drawing-core tests share: a started core per test, canvas probes and picture files written on the
// spot.
#pragma once

#include "platform/Draw.h"
#include "platform/core/DrawingCore.h"
#include "BmpBytes.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

// Gives a drawing test a freshly started core and the means to feed it and look at the result. The
// fixture starts the core before each test and stops it afterwards, so no canvas or loaded picture
// is carried over by the tests themselves. The loading helpers turn pixel lists into a real BMP or
// PNG in the temporary folder and pass it to LoadImageFile, so the whole reading path runs. The
// canvas helpers then fill the background or read single pixels back, and both need the core to be
// running.
class DrawingCoreTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(StartDrawingCore()); }
    void TearDown() override { StopDrawingCore(); }
};

// Nothing checks the range: x must be 0 to ScreenWidth - 1 and y 0 to ScreenHeight - 1. Rows lie
// end to end, so with a width of 640, (5, 5) is index 3205, and x = 640 would silently read the
// first pixel of the next row.
inline std::uint32_t PixelAt(int x, int y) {
    return BackBufferPixels()[y * ScreenWidth + x];
}

// FillBox leaves out its right and bottom bounds, so passing the full width and height still
// reaches the last column and row.
inline void FillCanvas(Color color) {
    FillBox(0, 0, ScreenWidth, ScreenHeight, color, 1);
}

// A file name of its own in the test's temporary folder.
inline std::string TempPicturePath(const std::string& name) {
    // The process id keeps test programs that run at the same time apart. Within one process the
    // same name gives the same path, so a later write replaces the earlier file.
    return ::testing::TempDir() + "zembrak_" + std::to_string(getpid()) + "_" + name;
}

// A failed assertion ends only this helper; the calling test runs on.
inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    // An empty list still leaves an empty file behind, which the loader tests use as a case of its
    // own.
    if (!bytes.empty()) {
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    }
    std::fclose(file);
}

// A file that can't be opened gives an empty list, just as an empty file does.
inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return bytes;
    }
    // An int, so that EOF stays distinct from a data byte of 0xFF.
    int c = 0;
    while ((c = std::fgetc(file)) != EOF) {
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
    std::fclose(file);
    return bytes;
}

// A PNG of the given colour type and depth; `samples` holds each row's samples, one value per sample
// (bit depths below 8 are packed by libpng).
struct PngPicture {
    // The tests fill this struct by position, so the order of the fields matters.
    int width = 0;
    int height = 0;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    // Row after row without padding, width * height * channels values in all: a 3 x 1 RGB picture
    // needs 9. WritePng doesn't check the length.
    std::vector<unsigned> samples;
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha; // written as tRNS when not empty
};

// A libpng error jumps back to the setjmp below. The row buffer is built before that point, so its
// destructor still runs when the helper leaves through the error branch.
inline void WritePng(const std::string& path, const PngPicture& picture) {
    // Grey and palette pictures both fall through to one sample a pixel, a palette sample being an
    // index.
    int channels = picture.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                   : picture.colorType == PNG_COLOR_TYPE_RGB     ? 3
                   : picture.colorType == PNG_COLOR_TYPE_GA      ? 2
                                                                 : 1;
    // Depths below 8 also take a whole byte per sample here, because libpng does the packing.
    int sampleBytes = picture.bitDepth == 16 ? 2 : 1;
    std::vector<png_byte> row(static_cast<std::size_t>(picture.width) * channels * sampleBytes);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        FAIL() << "libpng could not write " << path;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette and its alpha must be set before png_write_info, which writes them out ahead of
    // the pixels.
    if (!picture.palette.empty()) {
        png_set_PLTE(png, info, picture.palette.data(), static_cast<int>(picture.palette.size()));
    }
    if (!picture.paletteAlpha.empty()) {
        png_set_tRNS(png, info, picture.paletteAlpha.data(), static_cast<int>(picture.paletteAlpha.size()),
                     nullptr);
    }
    png_write_info(png, info);
    if (picture.bitDepth < 8) {
        png_set_packing(png);
    }
    if (picture.bitDepth == 16) {
        png_set_swap(png); // samples are given in host order
    }
    // This gives 7 passes for an interlaced picture and 1 otherwise. Each pass is handed all the
    // full rows, and libpng picks the pixels that belong to it.
    int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < picture.height; ++y) {
            for (std::size_t i = 0; i < row.size() / sampleBytes; ++i) {
                unsigned sample =
                    picture.samples[static_cast<std::size_t>(y) * (row.size() / sampleBytes) + i];
                if (sampleBytes == 2) {
                    // Low byte first, which png_set_swap turns into the high-first order of a PNG:
                    // 0x1234 goes in as 34 12 and is stored as 12 34.
                    row[2 * i] = static_cast<png_byte>(sample & 0xFF);
                    row[2 * i + 1] = static_cast<png_byte>(sample >> 8);
                } else {
                    row[i] = static_cast<png_byte>(sample);
                }
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// Loads a picture written from these pixels as a BMP (colour-keyed on black).
inline int LoadBmpPixels(const std::string& name, int width, int height,
                         const std::vector<std::uint32_t>& rgb) {
    std::string path = TempPicturePath(name);
    WriteBytes(path, Bmp24Bytes(width, height, rgb));
    return LoadImageFile(path.c_str(), 0);
}

// Loads an 8-bit RGBA PNG made from 0xAARRGGBB pixels.
inline int LoadRgbaPixels(const std::string& name, int width, int height,
                          const std::vector<std::uint32_t>& argb) {
    PngPicture picture{width, height, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}, {}, {}};
    for (std::uint32_t pixel : argb) {
        // Alpha moves from the top of the pixel to the end of the samples: 0x80FF0000 becomes 255,
        // 0, 0, 128.
        picture.samples.insert(picture.samples.end(),
                               {(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF, pixel >> 24});
    }
    std::string path = TempPicturePath(name);
    WritePng(path, picture);
    return LoadImageFile(path.c_str(), 0);
}
