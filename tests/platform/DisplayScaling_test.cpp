// Whole-number scaling: where the frame lands, the scale a window opens at, the pointer on the frame, and
// the desktop's own scale factor on X11.
#include "platform/sdl/DesktopFactor.h"
#include "platform/sdl/DisplayScaling.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayScaling, FrameSitsCentredAtTheLargestWholeScale) {
    struct Case {
        int width, height;
        FramePlacement expected;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480, 1}},         {1280, 960, {0, 0, 1280, 960, 2}},
        {1920, 1080, {320, 60, 1280, 960, 2}},   // 1080p fullscreen: 2x with bars all round
        {3840, 2160, {640, 120, 2560, 1920, 4}}, // 4K
        {1280, 1024, {0, 32, 1280, 960, 2}},     // 5:4, bars above and below only
        {1279, 960, {319, 240, 640, 480, 1}},    // one pixel short of 2x
        {600, 400, {-20, -40, 640, 480, 1}},     // smaller than the frame: its middle shows
    };
    for (const Case& c : cases) {
        const FramePlacement p = PlaceFrame(c.width, c.height);
        EXPECT_EQ(p.scale, c.expected.scale) << c.width << "x" << c.height;
        EXPECT_EQ(p.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(p.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(p.width, c.expected.width);
        EXPECT_EQ(p.height, c.expected.height);
    }
}

TEST(DisplayScaling, WindowOpensAtTheLargestScaleThatFitsWithItsFrame) {
    struct Case {
        int usableWidth, usableHeight, frameWidth, frameHeight, factor, asked, expected;
        const char* what;
    };
    const Case cases[] = {
        {1920, 1080, 0, 0, 1, 0, 2, "1080p, no window manager"},
        {1920, 1053, 2, 30, 1, 0, 2, "1080p with a panel and a title bar"},
        {1920, 989, 2, 30, 1, 0, 1, "2x would reach under the panel once the title bar counts"},
        {3840, 2110, 2, 30, 1, 0, 4, "4K"},
        {1366, 738, 2, 30, 1, 0, 1, "a small laptop"},
        {600, 400, 0, 0, 1, 0, 1, "smaller than the frame still opens at 1x"},
        {3840, 2160, 0, 0, 2, 0, 4, "4K at a desktop scale of 2: 2x in logical pixels"},
        {3840, 2160, 0, 0, 3, 0, 3, "4K at 3: 1x logical, since 2x logical does not fit"},
        {1366, 768, 0, 0, 2, 0, 2, "a desktop scale above what fits still gives 1x logical"},
        {1920, 1080, 0, 0, 1, 1, 1, "an asked scale that fits is kept"},
        {1920, 1080, 0, 0, 1, 3, 2, "an asked scale larger than the screen: the largest that fits"},
        {1920, 1053, 2, 30, 1, 8, 2, "the title bar counts for an asked scale too"},
        {600, 400, 0, 0, 1, 2, 1, "a screen smaller than the frame: 1x whatever is asked"},
        {3840, 2160, 0, 0, 2, 1, 2, "an asked scale counts in logical pixels"},
        {3840, 2160, 0, 0, 2, 3, 4, "logical 3x at a desktop scale of 2 does not fit: 2x logical"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowScale(c.usableWidth, c.usableHeight, c.frameWidth, c.frameHeight, c.factor, c.asked),
                  c.expected)
            << c.what;
    }
}

TEST(DisplayScaling, PointerMapsOntoFramePixels) {
    struct Case {
        int x, y, windowWidth, windowHeight, drawableWidth, drawableHeight;
        FramePoint expected;
    };
    const Case cases[] = {
        {641, 1, 1280, 960, 1280, 960, {320, 0}},
        {640, 480, 1280, 960, 2560, 1920, {320, 240}}, // HiDPI: window in logical, drawable in device pixels
        {320, 60, 1920, 1080, 1920, 1080, {0, 0}},     // fullscreen: the frame's corner
        {319, 59, 1920, 1080, 1920, 1080, {-1, -1}},   // on the bars, left of and above the frame
        {1919, 1079, 1920, 1080, 1920, 1080, {799, 509}},
    };
    for (const Case& c : cases) {
        const FramePoint p =
            PointOnFrame(c.x, c.y, c.windowWidth, c.windowHeight, c.drawableWidth, c.drawableHeight);
        EXPECT_EQ(p.x, c.expected.x) << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.expected.y) << c.x << "," << c.y;
    }
}

TEST(DesktopFactor, GdkScaleFirstThenXftDpiElseOne) {
    struct Case {
        const char* gdkScale;
        const char* resources;
        int expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, 1},
        {"2", nullptr, 2},
        {"2", "Xft.dpi:\t96\n", 2},    // GDK_SCALE wins
        {"1.5", "Xft.dpi:\t192\n", 2}, // not a whole number: Xft.dpi decides
        {"0", nullptr, 1},
        {"abc", nullptr, 1},
        {nullptr, "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 2},
        {nullptr, "Xft.dpi:\t144\n", 1}, // 150 %: the whole part
        {nullptr, "Xft.dpi:\t288", 3},   // last line without its newline
        {nullptr, "Xft.dpi:\t72\n", 1},
        {nullptr, "Xcursor.size:\t24\n", 1},
        {"64", nullptr, DesktopFactorLimit},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopFactor(c.gdkScale, c.resources), c.expected)
            << (c.gdkScale ? c.gdkScale : "-") << " / " << (c.resources ? c.resources : "-");
    }
}

} // namespace
