// Putting images on the back buffer: the colour key, alpha blending, the stretch mapping and clipping.
#include "DrawingTestSupport.h"

#include <vector>

namespace {

// Draws tiny images built in memory onto the back buffer and reads single pixels back to pin down
// what each draw call does. Most tests load an image, often paint the canvas blue so that
// untouched pixels can be told from black ones, draw, then compare pixels inside and just outside
// the target. Handles belong to one run of the drawing core, which the last test stops and starts
// again.
constexpr Color Blue = 0x0000FF;
// The pixels of the 2 x 2 images in reading order, D at the bottom right. None is black, so the
// colour key drops none of them.
constexpr std::uint32_t A = 0x110000, B = 0x002200, C = 0x000033, D = 0x444444;

using DrawingImages = DrawingCoreTest;

TEST_F(DrawingImages, ImagesWithoutAlphaSkipExactlyBlackAndDrawTheRestOpaque) {
    // The last two pixels are one step away from black in a single channel, so a key with any
    // tolerance would lose them.
    int handle = LoadBmpPixels("keyed.bmp", 4, 1, {0x000000, 0xFF0000, 0x010000, 0x000001});
    ASSERT_GE(handle, 0);
    FillCanvas(Blue);
    EXPECT_EQ(DrawImage(10, 10, handle, 1), 0);
    EXPECT_EQ(PixelAt(10, 10), Blue);
    EXPECT_EQ(PixelAt(11, 10), 0xFF0000u);
    EXPECT_EQ(PixelAt(12, 10), 0x010000u);
    EXPECT_EQ(PixelAt(13, 10), 0x000001u);
    EXPECT_EQ(PixelAt(14, 10), Blue);
    EXPECT_EQ(PixelAt(11, 11), Blue);
}

TEST_F(DrawingImages, ImagesWithAlphaBlendByItAndDrawOpaqueBlack) {
    struct Case {
        std::uint32_t source; // 0xAARRGGBB
        std::uint32_t shown;  // over blue
    };
    // For the trace of white, red is 255*1/255 = 1, while blue is (255*1 + 255*254)/255 = 255.
    const Case cases[] = {
        {0x00FF0000, Blue},     // alpha 0 leaves the screen alone
        {0xFFFF0000, 0xFF0000}, // alpha 255 replaces it
        {0xFF000000, 0x000000}, // black is drawn like any colour
        {0x80FF0000, 0x80007F}, // half: red 255*128/255, blue 255*127/255, rounded
        {0x01FFFFFF, 0x0101FF}, // a trace of white
        {0xC8010101, 0x010138}, // rounded to nearest: 200/255 of 1 is 1, 200 + 55*255 over 255 is 56
    };
    // Each case four times running, so that runs of like pixels and mixed runs both occur, drawn once
    // whole and once cut by a column at the left edge so that the runs fall differently.
    constexpr int Repeats = 4;
    std::vector<std::uint32_t> pixels;
    for (const Case& c : cases) {
        pixels.insert(pixels.end(), Repeats, c.source);
    }
    int width = static_cast<int>(pixels.size());
    int handle = LoadRgbaPixels("blend.png", width, 1, pixels);
    ASSERT_GE(handle, 0);
    FillCanvas(Blue);
    DrawImage(0, 3, handle, 1);
    // Image column 0 falls off the left edge, so screen column x shows image column x + 1. The 24
    // pixels then end at column 22, and column 23 must still be blue.
    DrawImage(-1, 5, handle, 1);
    for (int x = 0; x < width; ++x) {
        EXPECT_EQ(PixelAt(x, 3), cases[x / Repeats].shown) << "column " << x;
        if (x + 1 < width) {
            EXPECT_EQ(PixelAt(x, 5), cases[(x + 1) / Repeats].shown) << "cut, column " << x;
        }
    }
    EXPECT_EQ(PixelAt(width, 3), Blue);
    EXPECT_EQ(PixelAt(width - 1, 5), Blue);
}

TEST_F(DrawingImages, KeyedRowsLongerThanOneStepKeepEveryPixelInPlace) {
    std::vector<std::uint32_t> rgb(37);
    for (int x = 0; x < 37; ++x) {
        // Every third pixel is black and must let the blue through. The others are greys that
        // differ by column, so a pixel moved sideways shows up as a wrong value. The odd length
        // leaves a remainder for any even step size.
        rgb[x] = x % 3 == 0 ? 0 : static_cast<std::uint32_t>(0x010101 * x);
    }
    int handle = LoadBmpPixels("row.bmp", 37, 1, rgb);
    FillCanvas(Blue);
    DrawImage(5, 0, handle, 1);
    for (int x = 0; x < 37; ++x) {
        EXPECT_EQ(PixelAt(5 + x, 0), x % 3 == 0 ? Blue : rgb[x]) << x;
    }
    EXPECT_EQ(PixelAt(4, 0), Blue);
    EXPECT_EQ(PixelAt(42, 0), Blue);
}

TEST_F(DrawingImages, DrawImageCutsAtEveryEdgeWithoutWrapping) {
    int handle = LoadBmpPixels("square.bmp", 2, 2, {A, B, C, D});
    struct Case {
        int x, y;
        int screenX, screenY; // where the image's bottom-right pixel D lands
    };
    // The first place leaves only D on the screen, the second fits exactly into the bottom-right
    // corner, and the third keeps the left column, A and C.
    for (Case c : {Case{-1, -1, 0, 0}, Case{638, 478, 639, 479}, Case{639, 100, 640, 101}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
        ClearTarget();
        DrawImage(c.x, c.y, handle, 1);
        // Adding up the whole buffer finds a stray pixel anywhere, such as one wrapped into the
        // next row. At (639, 100) the sum must be A + C = 0x110033.
        std::uint32_t sum = 0;
        for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
            sum += BackBufferPixels()[i];
        }
        std::uint32_t expected = 0;
        const std::uint32_t image[2][2] = {{A, B}, {C, D}};
        for (int j = 0; j < 2; ++j) {
            for (int i = 0; i < 2; ++i) {
                int x = c.x + i;
                int y = c.y + j;
                if (x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight) {
                    EXPECT_EQ(PixelAt(x, y), image[j][i]);
                    expected += image[j][i];
                }
            }
        }
        EXPECT_EQ(sum, expected) << "nothing lands outside the image's own pixels";
    }
}

TEST_F(DrawingImages, StretchMapsScreenPixelsToTheNearestImagePixel) {
    int handle = LoadBmpPixels("stretch.bmp", 2, 2, {A, B, C, D});
    FillCanvas(Blue);
    EXPECT_EQ(DrawImageStretched(10, 20, 13, 23, handle, 1), 0);
    // The window starts one pixel outside the box, so the blue border shows that 13 and 23 are
    // exclusive. Three screen columns share two image columns: offsets 0, 1 and 2 take columns 0,
    // 1 and 1.
    const std::uint32_t expected[5][5] = {
        {Blue, Blue, Blue, Blue, Blue}, //
        {Blue, A, B, B, Blue},          //
        {Blue, C, D, D, Blue},          //
        {Blue, C, D, D, Blue},          //
        {Blue, Blue, Blue, Blue, Blue}, //
    };
    for (int j = 0; j < 5; ++j) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(PixelAt(9 + i, 19 + j), expected[j][i]) << i << "," << j;
        }
    }
}

TEST_F(DrawingImages, StretchOfAPauseEntryFillsItsBoxCornerToCorner) {
    // Each pixel names its own column and row, so the screen shows which image pixel it took.
    std::vector<std::uint32_t> rgb(160 * 60);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 160; ++x) {
            // Column and row each fit in a byte, and the 0x010000 bit keeps pixel (0, 0) from
            // being black and skipped by the key.
            rgb[y * 160 + x] = 0x010000u | static_cast<std::uint32_t>(x << 8 | y);
        }
    }
    int handle = LoadBmpPixels("entry.bmp", 160, 60, rgb);
    auto imagePixel = [](int x, int y) { return 0x010000u | static_cast<std::uint32_t>(x << 8 | y); };
    DrawImageStretched(200, 280, 440, 370, handle, 1);
    struct Probe {
        int screenX, screenY, imageX, imageY;
    };
    // The box is 240 x 90 for a 160 x 60 image, so an offset times 2/3, rounded, gives the image
    // pixel: 1 gives 1, 2 gives 1, 3 gives 2, 120 gives 80 and 239 gives 159.
    const Probe probes[] = {
        {200, 280, 0, 0},   {201, 281, 1, 1},  {202, 282, 1, 1},    {203, 283, 2, 2},
        {439, 280, 159, 0}, {200, 369, 0, 59}, {439, 369, 159, 59}, {320, 325, 80, 30},
    };
    for (Probe p : probes) {
        EXPECT_EQ(PixelAt(p.screenX, p.screenY), imagePixel(p.imageX, p.imageY))
            << p.screenX << "," << p.screenY;
    }
    // Only the screen position counts here; the image fields are fillers.
    for (Probe outside :
         {Probe{199, 280, 0, 0}, Probe{440, 300, 0, 0}, Probe{300, 279, 0, 0}, Probe{300, 370, 0, 0}}) {
        EXPECT_EQ(PixelAt(outside.screenX, outside.screenY), 0u) << outside.screenX << "," << outside.screenY;
    }
}

TEST_F(DrawingImages, StretchCutAtTheEdgeKeepsTheMappingOfTheWholeBox) {
    int handle = LoadBmpPixels("edge.bmp", 2, 2, {A, B, C, D});
    // Screen (0, 0) is offset 1 in the three-pixel box and so takes D. If the mapping began at the
    // visible part, it would take A.
    DrawImageStretched(-1, -1, 2, 2, handle, 1);
    EXPECT_EQ(PixelAt(0, 0), D);
    EXPECT_EQ(PixelAt(1, 1), D);
    EXPECT_EQ(PixelAt(2, 0), 0u);
    DrawImageStretched(638, 478, 641, 481, handle, 1);
    EXPECT_EQ(PixelAt(638, 478), A);
    EXPECT_EQ(PixelAt(639, 479), D);
    EXPECT_EQ(PixelAt(0, 479), 0u) << "no wrap into the next row";
}

TEST_F(DrawingImages, StretchOfAlphaImageBlendsAndOfAnEmptyBoxDrawsNothing) {
    int handle = LoadRgbaPixels("stretch.png", 1, 1, {0x80FF0000});
    FillCanvas(Blue);
    DrawImageStretched(0, 0, 2, 1, handle, 1);
    EXPECT_EQ(PixelAt(0, 0), 0x80007Fu);
    EXPECT_EQ(PixelAt(1, 0), 0x80007Fu);
    // An empty or reversed box is no error: the call returns 0, unlike the -1 for a bad handle.
    EXPECT_EQ(DrawImageStretched(5, 5, 5, 9, handle, 1), 0);
    EXPECT_EQ(DrawImageStretched(9, 5, 5, 9, handle, 1), 0);
    EXPECT_EQ(PixelAt(5, 5), Blue);
}

TEST_F(DrawingImages, UnusableHandlesDrawNothingAndSayMinusOne) {
    int handle = LoadBmpPixels("stale.bmp", 1, 1, {0xFFFFFF});
    ASSERT_GE(handle, 0);
    // Restarting the core makes the first handle stale, and loading another image checks that its
    // number is not given out again at once.
    StopDrawingCore();
    ASSERT_TRUE(StartDrawingCore());
    int fresh = LoadBmpPixels("fresh.bmp", 1, 1, {0x00FF00});
    ASSERT_NE(fresh, handle) << "a handle from before the stop must not name a new image";
    // Covers a negative handle, the stale one, one just past the newest and a huge one.
    for (int bad : {-1, handle, fresh + 1, 1 << 30}) {
        EXPECT_EQ(DrawImage(0, 0, bad, 1), -1) << bad;
        EXPECT_EQ(DrawImageStretched(0, 0, 10, 10, bad, 1), -1) << bad;
    }
    // The refused calls must leave the canvas black, and the valid handle must still draw after
    // them.
    EXPECT_EQ(PixelAt(0, 0), 0u);
    EXPECT_EQ(DrawImage(0, 0, fresh, 1), 0);
    EXPECT_EQ(PixelAt(0, 0), 0x00FF00u);
}

} // namespace
