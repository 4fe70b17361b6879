// Reading pictures: the PNG and BMP kinds the game may ship, the piece rule, and files that must be refused.
#include "DrawingTestSupport.h"
#include "support/LargestAllocation.h"

#include <array>
#include <string>
#include <vector>

namespace {

// Builds PNG and BMP files in the temporary folder, loads them whole or in pieces, and judges the
// result by drawing it and reading the canvas back. Accepted kinds are drawn over blue, which
// tells a black pixel that was keyed out (blue shows) from one that was kept (black shows). Files
// to be refused must give -1, and for the oversized ones the tests also watch allocations and the
// message on stderr, to see that the refusal came early and for the right reason.
constexpr Color Blue = 0x0000FF;

using ImageLoading = DrawingCoreTest;

// Loads the file, draws it at (0, 0) over blue and returns the first `count` pixels of the top row.
std::vector<std::uint32_t> DrawnRow(const std::string& path, int count) {
    // A failed load is reported here without ending the test, as a function that returns a value
    // can't use ASSERT. Drawing the handle -1 does nothing, so the row then comes back all blue.
    int handle = LoadImageFile(path.c_str(), 0);
    EXPECT_GE(handle, 0) << path;
    FillCanvas(Blue);
    DrawImage(0, 0, handle, 1);
    std::vector<std::uint32_t> row;
    for (int x = 0; x < count; ++x) {
        row.push_back(PixelAt(x, 0));
    }
    return row;
}

// Pictures without alpha are keyed on black, so their first pixel shows the blue below; those with
// an alpha channel or tRNS are blended instead and keep black.
TEST_F(ImageLoading, PngKindsDecodeAndOnlyAlphaOrTrnsBlends) {
    std::vector<png_color> palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}};
    struct Case {
        const char* name;
        PngPicture picture; // three pixels: black, red, a half-covered or plain third colour
        std::vector<std::uint32_t> shown;
    };
    // Expected values follow from scaling to 8 bits and blending. A 2-bit grey of 1 out of 3
    // becomes 85, or 0x55. Red at alpha 128 over blue gives red 128 and blue 255 - 128 = 127,
    // hence 0x80007F.
    const Case cases[] = {
        {"rgb",
         {3, 1, PNG_COLOR_TYPE_RGB, 8, false, {0, 0, 0, 255, 0, 0, 1, 2, 3}, {}, {}},
         {Blue, 0xFF0000, 0x010203}},
        {"rgb16",
         {3, 1, PNG_COLOR_TYPE_RGB, 16, false, {0, 0, 0, 65535, 0, 0, 0, 65535, 0}, {}, {}},
         {Blue, 0xFF0000, 0x00FF00}},
        {"gray", {3, 1, PNG_COLOR_TYPE_GRAY, 8, false, {0, 255, 17}, {}, {}}, {Blue, 0xFFFFFF, 0x111111}},
        {"gray2", {3, 1, PNG_COLOR_TYPE_GRAY, 2, false, {0, 3, 1}, {}, {}}, {Blue, 0xFFFFFF, 0x555555}},
        {"palette",
         {3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1, 2}, palette, {}},
         {Blue, 0xFF0000, 0x00FF00}},
        {"interlaced",
         {3, 1, PNG_COLOR_TYPE_RGB, 8, true, {0, 0, 0, 255, 0, 0, 1, 2, 3}, {}, {}},
         {Blue, 0xFF0000, 0x010203}},
        // With alpha, black is a colour like any other.
        {"rgba",
         {3, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {0, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 128}, {}, {}},
         {0x000000, 0xFF0000, 0x80007F}},
        {"gray-alpha",
         {3, 1, PNG_COLOR_TYPE_GA, 8, false, {0, 255, 255, 255, 255, 0}, {}, {}},
         {0x000000, 0xFFFFFF, Blue}},
        {"palette-trns",
         {3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1, 2}, palette, {255, 128, 0}},
         {0x000000, 0x80007F, Blue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = TempPicturePath(std::string(c.name) + ".png");
        WritePng(path, c.picture);
        // The fourth pixel lies just right of the three-pixel picture and must still be blue.
        EXPECT_EQ(DrawnRow(path, 4), (std::vector<std::uint32_t>{c.shown[0], c.shown[1], c.shown[2], Blue}));
    }
}

TEST_F(ImageLoading, BmpRowsComeOutTopFirstWhicheverWayTheFileStoresThem) {
    // Three 24-bit pixels take 9 bytes, and BMP rows are padded to a multiple of 4, so the loader
    // must also skip 3 bytes a row. Black stands once in each row at a different column, and
    // 0x010101 checks that only exact black is keyed out.
    const std::vector<std::uint32_t> rgb = {0x000000, 0x123456, 0xABCDEF, //
                                            0x010101, 0x000000, 0xFFFFFF};
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        std::string path = TempPicturePath(topDown ? "down.bmp" : "up.bmp");
        WriteBytes(path, Bmp24Bytes(3, 2, rgb, topDown));
        int handle = LoadImageFile(path.c_str(), 0);
        ASSERT_GE(handle, 0);
        FillCanvas(Blue);
        DrawImage(0, 0, handle, 1);
        for (int i = 0; i < 6; ++i) {
            // Index 4 is column 1 of row 1, counted from the top for both ways of storing.
            EXPECT_EQ(PixelAt(i % 3, i / 3), rgb[i] == 0 ? Blue : rgb[i]) << i;
        }
    }
}

TEST_F(ImageLoading, EightBitPaletteBmpIsReadAndKeyedOnBlack) {
    // 2 x 1 pixels, palette of two entries: black and orange.
    std::vector<std::uint8_t> bytes(14 + 40 + 8 + 4, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittle(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
    // The pixels start at byte 62, after the 14-byte file header, the 40-byte info header and two
    // palette entries of 4 bytes. The single row holds 2 bytes padded to 4, which makes 66 bytes
    // in all.
    PutLittle(bytes, 10, 14 + 40 + 8, 4);
    PutLittle(bytes, 14, 40, 4);
    PutLittle(bytes, 18, 2, 4);
    PutLittle(bytes, 22, 1, 4);
    PutLittle(bytes, 26, 1, 2);
    // 8 bits a pixel: each pixel is an index into the palette.
    PutLittle(bytes, 28, 8, 2);
    PutLittle(bytes, 46, 2, 4);          // colours used
    // The palette starts at 54, so entry 1 is at 58. Written low byte first, the value becomes 00
    // 80 FF 00. Entry 0 stays all zero, which is black.
    PutLittle(bytes, 58, 0x00FF8000, 4); // palette entry 1, stored blue, green, red, 0
    bytes[62] = 1;                       // pixel 0: orange
    bytes[63] = 0;                       // pixel 1: black
    std::string path = TempPicturePath("palette.bmp");
    WriteBytes(path, bytes);
    EXPECT_EQ(DrawnRow(path, 3), (std::vector<std::uint32_t>{0xFF8000, Blue, Blue}));
}

// A 480 x 24 picture whose every column has its own colour, as the block pictures are laid out.
std::string WriteStrip(const std::string& name, int width, int height) {
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The colour tells the position: x = 336, y = 0 gives 0x025000. The added 0x010000
            // keeps every pixel away from black, which would be keyed out. Heights must stay
            // within 256, or y would run into the bits of x.
            rgb[static_cast<std::size_t>(y) * width + x] = 0x010000u + static_cast<std::uint32_t>(x << 8 | y);
        }
    }
    std::string path = TempPicturePath(name);
    WriteBytes(path, Bmp24Bytes(width, height, rgb));
    return path;
}

// Must stay the same formula as in WriteStrip, since the piece test takes its expected colours
// from here.
std::uint32_t StripPixel(int x, int y) {
    return 0x010000u + static_cast<std::uint32_t>(x << 8 | y);
}

// Piece p has its corner at (p % across * w, p / across * h). Piece 3 of a 2 x 2 layout of 50 x 20
// pieces starts at (50, 20); in a 100 x 30 picture only 50 x 10 pixels of it remain.
TEST_F(ImageLoading, PiecesAreCutLeftToRightAndRowByRowAndCutAtThePictureEdge) {
    struct Case {
        int pictureWidth, pictureHeight, count, across, down, w, h;
        int piece, left, top, shownWidth, shownHeight;
    };
    const Case cases[] = {
        {480, 24, 10, 10, 1, 48, 24, 0, 0, 0, 48, 24},   // the block pictures: ten whole pieces
        {480, 24, 10, 10, 1, 48, 24, 7, 336, 0, 48, 24}, //
        {480, 24, 10, 10, 1, 48, 24, 9, 432, 0, 48, 24}, //
        {100, 30, 3, 3, 1, 40, 24, 2, 80, 0, 20, 24},    // reaches past the right edge: cut
        {100, 30, 4, 2, 2, 50, 20, 3, 50, 20, 50, 10},   // second row, reaches past the bottom: cut
        {100, 30, 4, 2, 2, 50, 20, 2, 0, 20, 50, 10},    //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pictureWidth << "x" << c.pictureHeight << " piece " << c.piece);
        std::string path = WriteStrip("strip.bmp", c.pictureWidth, c.pictureHeight);
        // Ten entries are enough for the largest count in the table.
        std::array<int, 10> handles{};
        ASSERT_EQ(LoadImagePieces(path.c_str(), c.count, c.across, c.down, c.w, c.h, handles.data(), 0), 0);
        ClearTarget();
        ASSERT_EQ(DrawImage(0, 0, handles[c.piece], 1), 0);
        // Since each pixel's colour tells its place, the two opposite corners prove both where the
        // piece was cut and how large it is.
        EXPECT_EQ(PixelAt(0, 0), StripPixel(c.left, c.top));
        EXPECT_EQ(PixelAt(c.shownWidth - 1, c.shownHeight - 1),
                  StripPixel(c.left + c.shownWidth - 1, c.top + c.shownHeight - 1));
        EXPECT_EQ(PixelAt(c.shownWidth, 0), 0u) << "nothing right of the piece";
        EXPECT_EQ(PixelAt(0, c.shownHeight), 0u) << "nothing below the piece";
    }
}

TEST_F(ImageLoading, PiecesFailWholeWhenACornerLeavesThePictureOrTheFileIsUnreadable) {
    // Room for nine pieces of 48 pixels. The tenth starts at 9 * 48 = 432, one past the last
    // column, and that fails the whole call, whereas a piece that starts inside and reaches over
    // the edge is merely cut.
    std::string strip = WriteStrip("short.bmp", 432, 24);
    struct Case {
        const char* why;
        std::string path;
        int count, across, down, w, h;
    };
    const Case cases[] = {
        {"tenth corner at x = 432, just outside", strip, 10, 10, 1, 48, 24},
        {"second row below the picture", strip, 4, 2, 2, 48, 24},
        {"missing file", TempPicturePath("no-such-file.bmp"), 10, 10, 1, 48, 24},
        {"impossible layout", strip, 10, 0, 1, 48, 24},
        {"empty pieces", strip, 10, 10, 1, 0, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::array<int, 10> handles;
        // A value other than -1, so that an entry the call left untouched would be noticed.
        handles.fill(7);
        EXPECT_EQ(LoadImagePieces(c.path.c_str(), c.count, c.across, c.down, c.w, c.h, handles.data(), 0),
                  -1);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(handles[i], -1) << "entry " << i;
            EXPECT_EQ(DrawImage(0, 0, handles[i], 1), -1);
        }
    }
    // The canvas is never cleared in this test, so black here means that none of the refused draws
    // left a mark.
    EXPECT_EQ(PixelAt(0, 0), 0u);
}

// Writes the picture through libpng and returns the bytes of the file. The samples vary (0, 37,
// 74, 111 and so on), so the data doesn't shrink to almost nothing and the file can be cut at
// various lengths.
std::vector<std::uint8_t> SmallPngBytes(int width, int height) {
    PngPicture picture{width, height, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, {}};
    for (int i = 0; i < width * height * 3; ++i) {
        picture.samples.push_back(static_cast<unsigned>(i * 37 % 251));
    }
    std::string path = TempPicturePath("source.png");
    WritePng(path, picture);
    return ReadBytes(path);
}

TEST_F(ImageLoading, BrokenAndOversizedPicturesLoadAsMinusOneAndLoseNothing) {
    std::vector<std::uint8_t> png = SmallPngBytes(64, 64);
    // The cases below cut the file at 96 bytes and at half its length, so it has to be long enough
    // for both to be real cuts.
    ASSERT_GT(png.size(), 200u);
    std::vector<std::uint8_t> hugeBmp = Bmp24Bytes(1, 1, {0xFFFFFF});
    // Width is at byte 18 and height at 22 of a BMP. Both now promise far more pixels than 138
    // bytes can hold.
    hugeBmp.resize(138);
    PutLittle(hugeBmp, 18, 100000, 4);
    PutLittle(hugeBmp, 22, 100000, 4);
    std::vector<std::uint8_t> wideBmp = Bmp24Bytes(1281, 1, std::vector<std::uint32_t>(1281, 0xFFFFFF));
    std::vector<std::uint8_t> shortBmp = Bmp24Bytes(8, 8, std::vector<std::uint32_t>(64, 0xFFFFFF));
    // A row of 8 pixels takes 24 bytes, so the last stored row loses 10 of them while the header
    // still promises all 8 rows.
    shortBmp.resize(shortBmp.size() - 10);
    std::vector<std::uint8_t> farPixels = Bmp24Bytes(2, 2, {1, 2, 3, 4});
    // Moves the declared start of the pixels to 1 GB, far behind the end of the file.
    PutLittle(farPixels, 10, 1 << 30, 4);
    std::vector<std::uint8_t> oddDepth = Bmp24Bytes(2, 2, {1, 2, 3, 4});
    PutLittle(oddDepth, 28, 7, 2);
    std::vector<std::uint8_t> minHeight = Bmp24Bytes(2, 2, {1, 2, 3, 4});
    // Read as a signed number this is -2147483648. A negative height means rows stored top first,
    // but this one has no positive counterpart in 32 bits, so simply negating it would overflow.
    PutLittle(minHeight, 22, 0x80000000u, 4);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"wrong magic", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}},
        {"truncated PNG, 96 bytes", std::vector<std::uint8_t>(png.begin(), png.begin() + 96)},
        {"truncated PNG, half", std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"PNG signature only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8)},
        {"PNG wider than 1280", SmallPngBytes(1281, 1)},
        {"PNG taller than 960", SmallPngBytes(1, 961)},
        {"BMP claiming 100000 x 100000 in 138 bytes", hugeBmp},
        {"BMP wider than 1280", wideBmp},
        {"BMP cut short", shortBmp},
        {"BMP pixels past the end", farPixels},
        {"BMP of 7 bits a pixel", oddDepth},
        {"BMP of the most negative height", minHeight},
        {"BMP magic only", {'B', 'M'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = TempPicturePath("bad.img");
        // Each case replaces the file of the one before.
        WriteBytes(path, c.bytes);
        EXPECT_EQ(LoadImageFile(path.c_str(), 0), -1);
        // Left unset, since only the return value is checked here.
        std::array<int, 10> handles;
        EXPECT_EQ(LoadImagePieces(path.c_str(), 10, 10, 1, 48, 24, handles.data(), 0), -1);
    }
    EXPECT_EQ(LoadImageFile(TempPicturePath("never-written.png").c_str(), 0), -1);
    EXPECT_EQ(LoadImageFile(::testing::TempDir().c_str(), 0), -1) << "a folder is no picture";

    // The loader is none the worse for it.
    std::string good = TempPicturePath("good.png");
    // The uncut bytes of the picture whose shortened copies were refused above must still load.
    WriteBytes(good, png);
    int handle = LoadImageFile(good.c_str(), 0);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(DrawImage(0, 0, handle, 1), 0);
    // Pixel 1 holds the samples 111, 148, 185. Pixel 0 isn't used, so the check doesn't rest on
    // the very first samples.
    EXPECT_NE(PixelAt(1, 0), 0u);
}

TEST_F(ImageLoading, AFileIsJudgedByItsHeadBeforeItIsReadWhole) {
    constexpr std::size_t Mb = 1 << 20;
    std::vector<std::uint8_t> tinyPng = SmallPngBytes(2, 2);
    std::vector<std::uint8_t> tinyBmp = Bmp24Bytes(2, 2, {1, 2, 3, 4});
    // Both pictures are valid by themselves, so with them only the length of the file can be the
    // reason for the refusal.
    const struct {
        const char* name;
        std::vector<std::uint8_t> head;
        const char* why;
    } cases[] = {
        {"no signature", {0x37, 0x13, 0x00, 0x42}, "neither a PNG nor a BMP file"},
        {"a 2 x 2 PNG", tinyPng, "larger than"},
        {"a 2 x 2 BMP", tinyBmp, "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 64 MB in all, far more than the head promises; the rest is a hole that costs no disk.
        const std::string path = TempPicturePath("huge.img");
        WriteBytes(path, c.head);
        // Growing a file this way appends zeros, so the head stays as written.
        ASSERT_EQ(truncate(path.c_str(), 64 * Mb), 0);
        ::testing::internal::CaptureStderr();
        // The watch spans little more than the load itself. It ends before the captured text is
        // fetched, so that string doesn't count.
        BeginAllocationWatch();
        EXPECT_EQ(LoadImageFile(path.c_str(), 0), -1);
        const std::size_t largest = EndAllocationWatch();
        const std::string said = ::testing::internal::GetCapturedStderr();
        // Reading the file whole into one buffer would take 64 MB.
        EXPECT_LT(largest, Mb);
        // The reason is checked too, because -1 alone would also come from a refusal for some
        // other cause.
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        std::remove(path.c_str());
    }
}

// A PNG of one colour: each row of 1-bit grey is a few bits of compressed data, so the file stays a few
// kilobytes however large the picture it declares.
std::vector<std::uint8_t> BlankPngBytes(int width, int height) {
    const std::string path = TempPicturePath("blank.png");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The file is tested first, so with no file the setjmp isn't reached and nothing is written.
    // Either failure gives an empty list.
    if (file == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (file != nullptr) {
            std::fclose(file);
        }
        return {};
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Eight pixels to a byte, rounded up: a width of 1281 needs 161 bytes. The same zero row
    // serves for the whole height.
    std::vector<png_byte> row((static_cast<std::size_t>(width) + 7) / 8, 0);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what is still buffered; reading the file back earlier could miss its end.
    std::fclose(file);
    return ReadBytes(path);
}

// An 8-bit run-length BMP whose pixel data is only the end-of-picture mark: 60 bytes for any size.
std::vector<std::uint8_t> BlankRleBmpBytes(int width, int height) {
    // 14 and 40 bytes of headers, 4 for one palette entry and 2 of pixel data.
    std::vector<std::uint8_t> bytes(60, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittle(bytes, 2, 60, 4);
    PutLittle(bytes, 10, 58, 4); // after the one colour of the palette
    PutLittle(bytes, 14, 40, 4);
    PutLittle(bytes, 18, static_cast<std::uint32_t>(width), 4);
    PutLittle(bytes, 22, static_cast<std::uint32_t>(height), 4);
    PutLittle(bytes, 26, 1, 2);
    PutLittle(bytes, 28, 8, 2);
    PutLittle(bytes, 30, 1, 4); // run-length, 8 bits
    PutLittle(bytes, 46, 1, 4); // one colour
    bytes[59] = 1;              // 00 01: the end of the picture
    return bytes;
}

// Pictures past twice the frame are refused on their declared size, before a byte of pixels is allocated:
// eleven of these bombs of a few kilobytes each took 740 MB when they were decoded.
TEST_F(ImageLoading, PicturesLargerThanTheGameShowsAreRefusedBeforeDecoding) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* size;
    } cases[] = {
        {"a 4096 x 4096 PNG bomb", BlankPngBytes(4096, 4096), "4096 x 4096"},
        {"a 4096 x 4096 run-length BMP bomb", BlankRleBmpBytes(4096, 4096), "4096 x 4096"},
        {"a PNG one pixel wider than twice the frame", BlankPngBytes(1281, 960), "1281 x 960"},
        {"a BMP one pixel taller than twice the frame", BlankRleBmpBytes(1280, 961), "1280 x 961"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the files tiny, so that the refusal can't be put down to their length on disk.
        ASSERT_LT(c.bytes.size(), 8192u);
        const std::string path = TempPicturePath("bomb.img");
        WriteBytes(path, c.bytes);
        ::testing::internal::CaptureStderr();
        BeginAllocationWatch();
        EXPECT_EQ(LoadImageFile(path.c_str(), 0), -1);
        const std::size_t largest = EndAllocationWatch();
        const std::string said = ::testing::internal::GetCapturedStderr();
        // Even at one bit a pixel, the smallest picture here would need over 150,000 bytes, so
        // this limit rules out a single buffer for the whole picture.
        EXPECT_LT(largest, 64u * 1024);
        // The message must name the declared size, which shows that the header was read and that
        // the size was the reason.
        EXPECT_NE(said.find(std::string("declares ") + c.size + " pixels"), std::string::npos) << said;
    }
}

// The limit is inclusive: 1280 x 960 loads, while one more pixel either way is refused above. The
// run-length file also shows that a picture may end before any pixel is given.
TEST_F(ImageLoading, PicturesOfTwiceTheFrameAreStillAccepted) {
    for (const auto& bytes : {BlankPngBytes(1280, 960), BlankRleBmpBytes(1280, 960)}) {
        const std::string path = TempPicturePath("edge.img");
        WriteBytes(path, bytes);
        EXPECT_GE(LoadImageFile(path.c_str(), 0), 0);
    }
}

} // namespace
