// The record of what drawing changed, which the window's present trusts to send only what differs, and
// the clear that waits for the next drawing.
#include "DrawingTestSupport.h"

#include <functional>
#include <vector>

namespace {

constexpr Color Red = 0xFF0000;
constexpr Color Green = 0x00FF00;

// A full-screen picture with no black pixel, so it draws as a straight copy like the title.
std::uint32_t PicturePixel(int x, int y) {
    return 0x010101u + static_cast<std::uint32_t>((x * 7 + y * 13) % 250) * 0x010000u +
           static_cast<std::uint32_t>(y % 200) * 0x000100u;
}

int LoadFullScreenPicture() {
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(ScreenWidth) * ScreenHeight);
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            rgb[static_cast<std::size_t>(y) * ScreenWidth + x] = PicturePixel(x, y);
        }
    }
    return LoadBmpPixels("changes_full.bmp", ScreenWidth, ScreenHeight, rgb);
}

struct Frame {
    const char* what;
    std::function<void(int picture)> draw;
    // The colour expected at each pixel after the frame.
    std::function<std::uint32_t(int x, int y)> expected;
    // How many rows the record must name as changed; -1 where any superset of the truth will do.
    int changedRows;
};

std::uint32_t Black(int, int) {
    return 0;
}

bool InBox(int x, int y, int x1, int y1, int x2, int y2) {
    return x >= x1 && x < x2 && y >= y1 && y < y2;
}

} // namespace

using DrawingChangesTest = DrawingCoreTest;

// A copy of the frame brought up to date with only the changed columns of each row must equal the back
// buffer after every frame, whatever came before: the clear that waits, the full-screen picture that
// replaces it and the drawing over that picture.
TEST_F(DrawingChangesTest, ACopyFedOnlyTheChangedColumnsFollowsTheBackBufferFrameByFrame) {
    const int picture = LoadFullScreenPicture();
    ASSERT_GE(picture, 0);
    const std::vector<Frame> frames = {
        {"the first picture",
         [](int p) {
             ClearTarget();
             DrawImage(0, 0, p, 1);
         },
         PicturePixel, ScreenHeight},
        {"the same picture again",
         [](int p) {
             ClearTarget();
             DrawImage(0, 0, p, 1);
         },
         PicturePixel, 0},
        {"a box over the picture",
         [](int p) {
             ClearTarget();
             DrawImage(0, 0, p, 1);
             FillBox(100, 50, 140, 60, Red, 1);
         },
         [](int x, int y) { return InBox(x, y, 100, 50, 140, 60) ? Red : PicturePixel(x, y); }, 10},
        {"the picture alone again",
         [](int p) {
             ClearTarget();
             DrawImage(0, 0, p, 1);
         },
         PicturePixel, -1},
        {"the picture without transparency",
         [](int p) {
             ClearTarget();
             DrawImage(0, 0, p, 0);
         },
         PicturePixel, 0},
        {"a box after the clear, no picture",
         [](int) {
             ClearTarget();
             FillBox(10, 400, 30, 420, Green, 1);
         },
         [](int x, int y) { return InBox(x, y, 10, 400, 30, 420) ? Green : 0u; }, -1},
        {"another box",
         [](int) {
             ClearTarget();
             FillBox(600, 0, 640, 5, Red, 1);
         },
         [](int x, int y) { return InBox(x, y, 600, 0, 640, 5) ? Red : 0u; }, 25},
        {"a clear with nothing after it", [](int) { ClearTarget(); }, Black, 5},
        {"the picture drawn off its corner, so not over everything",
         [](int p) {
             ClearTarget();
             DrawImage(1, 0, p, 1);
         },
         [](int x, int y) { return x == 0 ? 0u : PicturePixel(x - 1, y); }, -1},
        {"the picture at its corner after that",
         [](int p) {
             ClearTarget();
             DrawImage(0, 0, p, 1);
         },
         PicturePixel, -1},
    };
    std::vector<std::uint32_t> copy(static_cast<std::size_t>(ScreenWidth) * ScreenHeight, 0xDEADBEEFu);
    RowColumns changed[ScreenHeight];
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.what);
        frame.draw(picture);
        const std::uint32_t* pixels = BackBufferPixels();
        TakeChangedRows(changed);
        int changedRows = 0;
        for (int row = 0; row < ScreenHeight; ++row) {
            for (int x = changed[row].begin; x < changed[row].end; ++x) {
                copy[static_cast<std::size_t>(row) * ScreenWidth + x] = pixels[row * ScreenWidth + x];
            }
            changedRows += changed[row].begin < changed[row].end ? 1 : 0;
        }
        int wrong = 0;
        for (int y = 0; y < ScreenHeight; ++y) {
            for (int x = 0; x < ScreenWidth; ++x) {
                const std::uint32_t want = frame.expected(x, y);
                const std::uint32_t have = PixelAt(x, y);
                const std::uint32_t copied = copy[static_cast<std::size_t>(y) * ScreenWidth + x];
                if ((have != want || copied != want) && ++wrong <= 3) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << have << ", copied "
                                  << copied << ", expected " << want;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        if (frame.changedRows >= 0) {
            EXPECT_EQ(changedRows, frame.changedRows);
        }
    }
}

// A clear is carried out before anything reads the buffer or draws only part of it, and a picture
// drawn over the whole buffer does not count as held once something is drawn over it.
TEST_F(DrawingChangesTest, WaitingClearIsDoneBeforeAnyReadOrPartialDrawing) {
    const int picture = LoadFullScreenPicture();
    ASSERT_GE(picture, 0);
    DrawImage(0, 0, picture, 1);
    ClearTarget();
    EXPECT_EQ(PixelAt(320, 240), 0u) << "a read after the clear";

    DrawImage(0, 0, picture, 1);
    DrawTextLine(0, 0, "A", Red, 0);
    FillBox(0, 0, ScreenWidth, 20, Green, 1);
    ClearTarget();
    DrawImage(0, 0, picture, 1);
    EXPECT_EQ(PixelAt(5, 5), PicturePixel(5, 5)) << "the picture drawn again over a box must show again";

    ClearTarget();
    DrawCircleOutline(320, 240, 10, Red, 0);
    EXPECT_EQ(PixelAt(330, 240), Red);
    EXPECT_EQ(PixelAt(0, 0), 0u) << "a ring after the clear keeps the rest black";
}
