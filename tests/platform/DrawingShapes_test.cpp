// The back buffer's plain operations: clearing, boxes, circle outlines and colour values.
#include "DrawingTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr Color Yellow = 0xFFFF00;

// Every pixel of the canvas is `color` where the picture (placed with its top-left at x0, y0) has '#',
// and black everywhere else, off-picture included.
void ExpectOnlyPicture(int x0, int y0, const std::vector<std::string>& picture, Color color) {
    int wrong = 0;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            int row = y - y0;
            int column = x - x0;
            bool inside = row >= 0 && row < static_cast<int>(picture.size()) && column >= 0 &&
                          column < static_cast<int>(picture[row].size());
            Color expected = inside && picture[row][column] == '#' ? color : 0;
            if (PixelAt(x, y) != expected && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << PixelAt(x, y)
                              << ", expected " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

const std::vector<std::string> RadiusThree = {
    "..###..", //
    ".#...#.", //
    "#.....#", //
    "#.....#", //
    "#.....#", //
    ".#...#.", //
    "..###..", //
};

// Worked by hand through the steps: d runs -19, -13, -3, 11, -11, 11, 1, -1, 33 while (X, Y) goes from
// (0, 11) to (8, 8).
const std::vector<std::string> RadiusEleven = {
    "........#######........", //
    "......##.......##......", //
    ".....#...........#.....", //
    "...##.............##...", //
    "...#...............#...", //
    "..#.................#..", //
    ".#...................#.", //
    ".#...................#.", //
    "#.....................#", //
    "#.....................#", //
    "#.....................#", //
    "#.....................#", //
    "#.....................#", //
    "#.....................#", //
    "#.....................#", //
    ".#...................#.", //
    ".#...................#.", //
    "..#.................#..", //
    "...#...............#...", //
    "...##.............##...", //
    ".....#...........#.....", //
    "......##.......##......", //
    "........#######........", //
};

using DrawingShapes = DrawingCoreTest;

TEST_F(DrawingShapes, ClearTargetBlackensEveryPixelAndTheBackBufferIsTheTarget) {
    EXPECT_EQ(SetDrawTarget(DrawTargetBack), 0);
    FillCanvas(ColorOf(10, 20, 30));
    EXPECT_EQ(ClearTarget(), 0);
    ExpectOnlyPicture(0, 0, {}, 0);
}

TEST_F(DrawingShapes, ColorOfPacksRedGreenBlueAsTheBackBufferHoldsThem) {
    struct Case {
        int red, green, blue;
        std::uint32_t pixel;
    };
    for (Case c : {Case{255, 128, 128, 0xFF8080}, Case{255, 255, 0, 0xFFFF00}, Case{1, 2, 3, 0x010203},
                   Case{300, -4, 255, 0xFF00FF}}) {
        FillBox(5, 5, 6, 6, ColorOf(c.red, c.green, c.blue), 1);
        EXPECT_EQ(PixelAt(5, 5), c.pixel) << c.red << "," << c.green << "," << c.blue;
    }
}

TEST_F(DrawingShapes, FillBoxSetsTheHalfOpenRectangleCutToTheSurface) {
    struct Case {
        int x1, y1, x2, y2;
        int left, top, right, bottom; // what shows, right and bottom excluded
    };
    const Case cases[] = {
        {10, 20, 13, 22, 10, 20, 13, 22},         // plain: 3 x 2 pixels
        {10, 20, 10, 40, 0, 0, 0, 0},             // x1 = x2: nothing
        {10, 20, 30, 20, 0, 0, 0, 0},             // y1 = y2: nothing
        {30, 20, 10, 40, 0, 0, 0, 0},             // reversed: nothing
        {-5, -7, 3, 2, 0, 0, 3, 2},               // cut at the top-left
        {630, 470, 700, 900, 630, 470, 640, 480}, // cut at the bottom-right, no wrap into the next row
        {-100000, 5, 100000, 6, 0, 5, 640, 6},    // far beyond both sides
        {640, 0, 700, 480, 0, 0, 0, 0},           // wholly off the right edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        ClearTarget();
        FillBox(c.x1, c.y1, c.x2, c.y2, Yellow, 1);
        std::vector<std::string> picture(c.bottom - c.top, std::string(c.right - c.left, '#'));
        ExpectOnlyPicture(c.left, c.top, picture, Yellow);
    }
}

TEST_F(DrawingShapes, CircleOutlineFollowsTheMidpointSteps) {
    struct Case {
        int radius;
        std::vector<std::string> picture; // centred on the circle's centre
    };
    const Case cases[] = {
        {-1, {}},         {0, {"#"}},         {1, {".#.", "#.#", ".#."}}, // the centre itself stays untouched
        {3, RadiusThree}, {11, RadiusEleven},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius);
        ClearTarget();
        EXPECT_EQ(DrawCircleOutline(100, 50, c.radius, Yellow, 0), 0);
        int half = static_cast<int>(c.picture.size()) / 2;
        ExpectOnlyPicture(100 - half, 50 - half, c.picture, Yellow);
    }
}

TEST_F(DrawingShapes, CircleOutlineOfTheBiggestRingHugsItsRadiusInEveryOctant) {
    DrawCircleOutline(320, 240, 28, Yellow, 0);
    int set = 0;
    for (int dy = -30; dy <= 30; ++dy) {
        for (int dx = -30; dx <= 30; ++dx) {
            Color pixel = PixelAt(320 + dx, 240 + dy);
            EXPECT_EQ(pixel, PixelAt(320 - dx, 240 + dy));
            EXPECT_EQ(pixel, PixelAt(320 + dx, 240 - dy));
            EXPECT_EQ(pixel, PixelAt(320 + dy, 240 + dx)) << "the octants mirror each other";
            if (pixel == Yellow) {
                ++set;
                EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 28.0, 0.5) << dx << "," << dy;
            }
        }
    }
    // Along each axis the ring is met exactly once on either side: no gaps, no double pixels.
    for (int d = 0; d <= 28; ++d) {
        EXPECT_EQ(PixelAt(320 + d, 240) == Yellow, d == 28) << d;
    }
    EXPECT_GT(set, 4 * 28);
}

TEST_F(DrawingShapes, CircleOutlineNearAnEdgeDropsOnlyThePixelsOffTheSurface) {
    struct Centre {
        int x, y;
    };
    // Each centre puts the circle one pixel over an edge, or further.
    const Centre centres[] = {{2, 100},   {637, 100}, {100, 2},   {100, 477}, {1, 1},
                              {638, 478}, {-2, 240},  {320, 481}, {-3, -3}};
    for (Centre c : centres) {
        SCOPED_TRACE(testing::Message() << "centre " << c.x << "," << c.y);
        ClearTarget();
        DrawCircleOutline(c.x, c.y, 3, Yellow, 0);
        ExpectOnlyPicture(c.x - 3, c.y - 3, RadiusThree, Yellow);
    }
}

TEST_F(DrawingShapes, ShapesFarOffTheSurfaceDrawNothing) {
    FillBox(-2147483647, -2147483647, 2147483647, -1, Yellow, 1);
    DrawCircleOutline(2147483647, 2147483647, 1000, Yellow, 0);
    DrawCircleOutline(-2147483647 - 1, 0, 5, Yellow, 0);
    DrawCircleOutline(320, 240, 100000, Yellow, 0);
    ExpectOnlyPicture(0, 0, {}, 0);
}

} // namespace
