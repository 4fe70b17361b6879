// The record of what drawing changed, which the window's present trusts to send only what differs, and
// the clear that waits for the next drawing.
#include "DrawingTestSupport.h"

#include "platform/PictureReload.h"

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr Color Red = 0xFF0000;
constexpr Color Green = 0x00FF00;

// A full-screen picture with no black pixel, so it draws as a straight copy like the title.
std::uint32_t PicturePixel(int x, int y) {
    return 0x010101u + static_cast<std::uint32_t>((x * 7 + y * 13) % 250) * 0x010000u +
           static_cast<std::uint32_t>(y % 200) * 0x000100u;
}

std::vector<std::uint32_t> FullScreenPixels() {
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(ScreenWidth) * ScreenHeight);
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            rgb[static_cast<std::size_t>(y) * ScreenWidth + x] = PicturePixel(x, y);
        }
    }
    return rgb;
}

int LoadFullScreenPicture() {
    return LoadBmpPixels("changes_full.bmp", ScreenWidth, ScreenHeight, FullScreenPixels());
}

std::vector<std::uint32_t> BackBufferCopy() {
    const std::uint32_t* pixels = BackBufferPixels();
    return {pixels, pixels + ScreenWidth * ScreenHeight};
}

// Brings `copy` up to date with the back buffer through the changed columns alone, as the window's present
// does; returns how many rows were named.
int FollowChanges(std::vector<std::uint32_t>& copy) {
    RowColumns changed[ScreenHeight];
    const std::uint32_t* pixels = BackBufferPixels();
    TakeChangedRows(changed);
    int rows = 0;
    for (int row = 0; row < ScreenHeight; ++row) {
        for (int x = changed[row].begin; x < changed[row].end; ++x) {
            copy[static_cast<std::size_t>(row) * ScreenWidth + x] = pixels[row * ScreenWidth + x];
        }
        rows += changed[row].begin < changed[row].end ? 1 : 0;
    }
    return rows;
}

// The first pixel where two frames differ, for a failure's message; "none" when they are the same.
std::string FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return "(" + std::to_string(i % ScreenWidth) + ", " + std::to_string(i / ScreenWidth) + ")";
        }
    }
    return "none";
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
        {"a layer's box over the picture",
         [](int p) {
             ClearTarget();
             DrawImage(0, 0, p, 1);
             BeginLayer();
             FillBox(100, 50, 140, 60, Red, 1);
             EndLayer();
         },
         [](int x, int y) { return InBox(x, y, 100, 50, 140, 60) ? Red : PicturePixel(x, y); }, 10},
        // The layer taken off, the buffer holds the picture again: only the layer's rows change.
        {"the picture again after the layer",
         [](int p) {
             ClearTarget();
             DrawImage(0, 0, p, 1);
         },
         PicturePixel, 10},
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

// Whatever the layer draws over the game's frame, taking it off (by the next layer's beginning, or by the
// game's next drawing) gives the game's frame back exactly, and the rows named as changed carry a copy
// through the layer and back.
TEST_F(DrawingChangesTest, TakingTheLayerOffGivesBackTheGameFrameExactly) {
    const int picture = LoadFullScreenPicture();
    ASSERT_GE(picture, 0);
    const int small = LoadBmpPixels("changes_small.bmp", 2, 2, {Red, Green, Green, Red});
    ASSERT_GE(small, 0);
    struct LayerCase {
        const char* what;
        std::function<void()> draw;
    };
    const std::vector<LayerCase> layers = {
        {"a line of text", [] { DrawTextLine(8, ScreenHeight - 24, "F1 Options", Green, 0); }},
        {"boxes that widen a row's columns both ways",
         [] {
             FillBox(300, 10, 310, 20, Red, 1);
             FillBox(200, 15, 250, 18, Green, 1);
             FillBox(400, 12, 500, 30, Green, 1);
         }},
        {"a ring off the edge", [] { DrawCircleOutline(0, 0, 30, Red, 1); }},
        {"a stretched picture", [small] { DrawImageStretched(50, 50, 590, 430, small, 0); }},
        {"the full-screen picture itself", [picture] { DrawImage(0, 0, picture, 0); }},
        {"a clear of its own, then a box",
         [] {
             ClearTarget();
             FillBox(10, 400, 30, 420, Green, 1);
         }},
        {"a clear of its own alone", [] { ClearTarget(); }},
    };
    // The game's frames under the layer: its picture with its own drawing over it, and a clear with
    // nothing drawn after it, still waiting as the layer begins.
    const std::vector<LayerCase> games = {
        {"the picture and a box",
         [picture] {
             ClearTarget();
             DrawImage(0, 0, picture, 1);
             FillBox(600, 0, 640, 5, Red, 1);
         }},
        {"a clear alone", [] { ClearTarget(); }},
    };
    std::vector<std::uint32_t> corner(static_cast<std::size_t>(ScreenWidth) * ScreenHeight, 0u);
    corner[0] = Green;
    std::vector<std::uint32_t> copy(corner.size(), 0xDEADBEEFu);
    for (const LayerCase& game : games) {
        // Over the picture, so that a clear still waiting has something to blacken.
        DrawImage(0, 0, picture, 1);
        game.draw();
        const std::vector<std::uint32_t> gameFrame = BackBufferCopy();
        struct TakingOff {
            const char* what;
            std::function<void()> next;
            const std::vector<std::uint32_t>& expected;
        };
        const std::vector<TakingOff> ways = {
            {"the next layer's beginning",
             [] {
                 BeginLayer();
                 EndLayer();
             },
             gameFrame},
            {"the game's next frame", game.draw, gameFrame},
            {"a clear read before anything is drawn",
             [] {
                 ClearTarget();
                 BackBufferPixels();
                 FillBox(0, 0, 1, 1, Green, 1);
             },
             corner},
        };
        for (const TakingOff& way : ways) {
            for (const LayerCase& layer : layers) {
                SCOPED_TRACE(std::string(layer.what) + " over " + game.what + ", taken off by " + way.what);
                DrawImage(0, 0, picture, 1);
                game.draw();
                // Nothing reads the game's frame before the layer is drawn on it, as in the window.
                BeginLayer();
                layer.draw();
                EndLayer();
                FollowChanges(copy);
                EXPECT_EQ(FirstDifference(copy, BackBufferCopy()), "none")
                    << "the copy does not follow the layer";
                way.next();
                EXPECT_EQ(FirstDifference(BackBufferCopy(), way.expected), "none") << "the frame is wrong";
                FollowChanges(copy);
                EXPECT_EQ(FirstDifference(copy, way.expected), "none") << "the copy is wrong";
            }
        }
    }
}

// A picture shown anew behind its handle (the title lettered for another key, changed while a panel holds
// the game) is copied again, not taken as held already.
TEST_F(DrawingChangesTest, APictureReplacedBehindItsHandleIsDrawnAnew) {
    const std::string path = TempPicturePath("changes_replaced.bmp");
    WriteBytes(path, Bmp24Bytes(ScreenWidth, ScreenHeight, FullScreenPixels()));
    const int picture = LoadImageFile(path.c_str(), 0);
    ASSERT_GE(picture, 0);
    for (const bool underLayer : {false, true}) {
        SCOPED_TRACE(underLayer ? "replaced while a layer shows" : "replaced with nothing over it");
        ShowPictureFile(path.c_str(), path.c_str());
        ClearTarget();
        DrawImage(0, 0, picture, 1);
        ASSERT_EQ(PixelAt(5, 5), PicturePixel(5, 5));
        if (underLayer) {
            BeginLayer();
            FillBox(0, 0, 50, 50, Red, 1);
            EndLayer();
        }
        ShowPicturePixels(
            path.c_str(), ScreenWidth, ScreenHeight,
            std::vector<std::uint32_t>(static_cast<std::size_t>(ScreenWidth) * ScreenHeight, 0xFF123456u));
        ClearTarget();
        DrawImage(0, 0, picture, 1);
        EXPECT_EQ(PixelAt(5, 5), 0x123456u);
        EXPECT_EQ(PixelAt(320, 240), 0x123456u);
    }
}
