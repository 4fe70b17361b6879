// The sharp bilinear scaling: whole factors copy pixels, fitted ones keep whole blocks with at most one
// blended pixel between two, a blend only of neighbours, and a band of rows the same as the whole.
#include "platform/sdl/SharpScaling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A picture whose every pixel differs from its neighbours in every channel.
std::vector<std::uint32_t> Checkered(int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] =
                ((x + y) % 2 ? 0xF0E0D0u : 0x102030u) ^ (x * 7 + y * 13);
    }
    return pixels;
}

struct Scaled {
    std::vector<std::uint32_t> pixels;
    SharpAxis columns, rows;
};

Scaled Scale(const std::vector<std::uint32_t>& source, int width, int height, int outWidth, int outHeight,
             int prescale) {
    Scaled s;
    s.columns = MakeSharpAxis(width, outWidth, prescale);
    s.rows = MakeSharpAxis(height, outHeight, prescale);
    s.pixels.assign(static_cast<std::size_t>(outWidth) * outHeight, 0xDEADBEEFu);
    SharpScaleRows(source.data(), width, s.columns, s.rows, 0, outHeight, s.pixels.data(), outWidth);
    return s;
}

// Along an axis: every position reads a pixel or blends two neighbours, each source pixel is read
// somewhere, in order, and no two blended positions stand side by side.
void ExpectSharpAxis(const SharpAxis& axis, int source, const char* what) {
    int blendsInARow = 0;
    for (std::size_t i = 0; i < axis.first.size(); ++i) {
        const int a = axis.first[i], b = axis.second[i];
        ASSERT_TRUE(a >= 0 && b < source && (b == a || b == a + 1)) << what << " at " << i;
        if (i > 0) {
            ASSERT_GE(a, axis.first[i - 1]) << what << " at " << i;
        }
        const bool blends = axis.weight[i] != 0;
        blendsInARow = blends ? blendsInARow + 1 : 0;
        EXPECT_LE(blendsInARow, 1) << what << ": two blended in a row at " << i;
    }
    EXPECT_EQ(axis.first.front(), 0) << what;
    EXPECT_EQ(axis.second.back(), source - 1) << what;
}

TEST(SharpScaling, WholeFactorsCopyEachPixelAsABlock) {
    const int width = 7, height = 5;
    const auto source = Checkered(width, height);
    for (int factor : {1, 2, 3}) {
        const Scaled s = Scale(source, width, height, width * factor, height * factor, factor);
        for (int y = 0; y < height * factor; ++y) {
            for (int x = 0; x < width * factor; ++x) {
                ASSERT_EQ(s.pixels[static_cast<std::size_t>(y) * width * factor + x],
                          source[static_cast<std::size_t>(y / factor) * width + x / factor])
                    << "factor " << factor << " at " << x << "," << y;
            }
        }
    }
}

TEST(SharpScaling, FittedPicturesKeepWholeBlocksWithAtMostOneBlendBetween) {
    struct Case {
        int width, height, outWidth, outHeight, prescale;
        const char* what;
    };
    const Case cases[] = {
        {882, 496, 1366, 768, 3, "the surround fitted to 1366 x 768"},
        {640, 480, 1024, 768, 3, "the frame alone on 1366 x 768"},
        {881, 496, 2560, 1440, 3, "the surround on 1440p"},
        {640, 480, 800, 600, 5, "the frame alone on 800 x 600"},
    };
    for (const Case& c : cases) {
        const auto source = Checkered(c.width, c.height);
        const Scaled s = Scale(source, c.width, c.height, c.outWidth, c.outHeight, c.prescale);
        ExpectSharpAxis(s.columns, c.width, c.what);
        ExpectSharpAxis(s.rows, c.height, c.what);
        // Where both axes read one pixel, the pixel is the source's own.
        for (int y = 0; y < c.outHeight; y += 7) {
            for (int x = 0; x < c.outWidth; x += 3) {
                if (s.columns.weight[x] != 0 || s.rows.weight[y] != 0)
                    continue;
                ASSERT_EQ(s.pixels[static_cast<std::size_t>(y) * c.outWidth + x],
                          source[static_cast<std::size_t>(s.rows.first[y]) * c.width + s.columns.first[x]])
                    << c.what << " at " << x << "," << y;
            }
        }
    }
}

TEST(SharpScaling, ABlendLiesBetweenItsTwoPixels) {
    const std::vector<std::uint32_t> source = {0x000000u, 0xFF8040u};
    const Scaled s = Scale(source, 2, 1, 3, 1, 2); // 1.5x: the middle pixel straddles the two
    ASSERT_NE(s.columns.weight[1], 0);
    const std::uint32_t mid = s.pixels[1];
    const std::uint32_t w = s.columns.weight[1];
    EXPECT_EQ(mid >> 16 & 0xFF, 0xFFu * w >> 8);
    EXPECT_EQ(mid >> 8 & 0xFF, 0x80u * w >> 8);
    EXPECT_EQ(mid & 0xFF, 0x40u * w >> 8);
    EXPECT_EQ(s.pixels[0], 0x000000u);
    EXPECT_EQ(s.pixels[2], 0xFF8040u);
}

TEST(SharpScaling, ABandOfChangedRowsRedrawsWhatTheWholeWould) {
    const int width = 882, height = 496, outWidth = 1366, outHeight = 768;
    auto source = Checkered(width, height);
    Scaled before = Scale(source, width, height, outWidth, outHeight, 3);
    // Rows 100 to 119 change; only the output rows they reach are scaled again.
    for (int y = 100; y < 120; ++y) {
        for (int x = 0; x < width; ++x)
            source[static_cast<std::size_t>(y) * width + x] ^= 0x00FFFFFFu;
    }
    const Scaled whole = Scale(source, width, height, outWidth, outHeight, 3);
    const RowRange band = OutputRowsOf(before.rows, 100, 120);
    ASSERT_LT(band.first, band.end);
    SharpScaleRows(source.data(), width, before.columns, before.rows, band.first, band.end,
                   before.pixels.data() + static_cast<std::size_t>(band.first) * outWidth, outWidth);
    EXPECT_EQ(before.pixels, whole.pixels);
    // And the band is no wider than the rows need: one output row each side reads outside them.
    EXPECT_LE(band.end - band.first, 20 * outHeight / height + 3);
}

} // namespace
