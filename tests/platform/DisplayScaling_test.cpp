// Whole-number scaling: where the frame lands, the scale a window opens at, the pointer on the frame, and
// the desktop's own scale factor on X11.
#include "platform/sdl/DesktopFactor.h"
#include "platform/sdl/DisplayScaling.h"

#include <gtest/gtest.h>

namespace {

// The scale is the smaller whole quotient of the two sides, never below 1, and what is left over
// is split evenly. For 1920 x 1080, 1920 / 640 gives 3 and 1080 / 480 gives 2, so the scale is 2
// and the corner lies at ((1920 - 1280) / 2, (1080 - 960) / 2) = (320, 60).
TEST(DisplayScaling, FrameSitsCentredAtTheLargestWholeScale) {
    struct Place {
        int x, y, width, height, scale;
    };
    struct Case {
        int width, height;
        Place expected;
    };
    // Two rows guard the edges. At 1279 wide the odd remainder 639 halves to 319, rounded down. At
    // 600 x 400 the quotient would be 0, so the scale is held at 1 and the offsets turn negative,
    // (600 - 640) / 2 = -20.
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

// The window's decoration comes off the usable area before the scale is chosen: 1053 - 30 leaves
// 1023 rows, enough for 960, while 989 - 30 leaves 959, one short, and drops the scale to 1.
TEST(DisplayScaling, WindowOpensAtTheLargestScaleThatFitsWithItsFrame) {
    struct Case {
        // The frame sizes here are the title bar and borders, not the 640 x 480 picture. `asked`
        // counts in logical pixels, with 0 for the largest that fits; `expected` is in device
        // pixels and so a multiple of `factor`. At factor 2, 3840 x 2160 is 1920 x 1080 logical,
        // where 2x fits, so the result is 2 * 2 = 4.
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

// A point goes from window to drawable pixels, then through the placement to picture pixels, and
// last has the field's corner taken off. In the surround at 2x, (1400, 100) becomes (700, 50) and,
// less the 8 pixel margin, (692, 42).
TEST(DisplayScaling, PointerMapsOntoFramePixels) {
    struct Case {
        int x, y, windowWidth, windowHeight, drawableWidth, drawableHeight;
        bool surround;
        int scale;
        // Points off the field are not clamped, so callers can tell them from its edge pixels. The
        // division must round down: 319 - 320 = -1 at 2x has to give -1, since rounding towards
        // zero would make the bar's last pixel count as column 0.
        FramePoint expected;
        const char* what;
    };
    const Case cases[] = {
        {641, 1, 1280, 960, 1280, 960, false, 0, {320, 0}, "2x"},
        {640, 480, 1280, 960, 2560, 1920, false, 0, {320, 240}, "HiDPI: window logical, drawable device"},
        {320, 60, 1920, 1080, 1920, 1080, false, 0, {0, 0}, "fullscreen: the frame's corner"},
        {319, 59, 1920, 1080, 1920, 1080, false, 0, {-1, -1}, "on the bars, left of and above the frame"},
        {1919, 1079, 1920, 1080, 1920, 1080, false, 0, {799, 509}, "off the frame on the right"},
        // 1744 x 992, the surround at 2x: the field starts 8 pixels in.
        {16, 16, 1744, 992, 1744, 992, true, 0, {0, 0}, "the field's corner in the surround"},
        {15, 15, 1744, 992, 1744, 992, true, 0, {-1, -1}, "the surround's border"},
        {1295, 975, 1744, 992, 1744, 992, true, 0, {639, 479}, "the field's far corner"},
        {1400, 100, 1744, 992, 1744, 992, true, 0, {692, 42}, "the panel lies right of the field"},
        // 1366 x 768 fitted: 882 x 496 picture pixels over the screen, the field at (8, 8) of them.
        {13, 13, 1366, 768, 1366, 768, true, 0, {0, 0}, "fitted: the field's corner"},
        {12, 12, 1366, 768, 1366, 768, true, 0, {-1, -1}, "fitted: the border beside it"},
        {1003, 755, 1366, 768, 1366, 768, true, 0, {639, 479}, "fitted: the field's far corner"},
    };
    for (const Case& c : cases) {
        // The placement is in drawable pixels, so it is built from the same drawable size that is
        // handed to PointOnFrame below; the window size serves only to convert the pointer.
        const FramePlacement placement = PlacePicture(c.drawableWidth, c.drawableHeight, c.surround, c.scale);
        const FramePoint p = PointOnFrame(c.x, c.y, c.windowWidth, c.windowHeight, c.drawableWidth,
                                          c.drawableHeight, placement);
        EXPECT_EQ(p.x, c.expected.x) << c.what;
        EXPECT_EQ(p.y, c.expected.y) << c.what;
    }
}

// With no scale asked, whole pixels are kept if they fill enough of the best fit. The smallest
// surround here is 872 x 496: 1920 x 1080 fits it 2.18 times, so 2x fills 92 % and stays, while
// 2560 x 1440 fits it 2.90 times, so 2x fills 69 % and is fitted. The rows place the limit above
// 80 % and no higher than 91 %.
TEST(DisplayScaling, PictureKeepsWholePixelsWhereTheyFillMostOfTheScreenAndFitsOtherwise) {
    struct Case {
        int width, height;
        bool surround;
        // The scale asked for: 0 leaves the choice to PlacePicture, ScaleFit asks for the fit, and
        // a positive number asks for that whole scale.
        int scale;
        // The placed rectangle is in drawable pixels, the picture sizes below in unscaled ones.
        // When `smooth` is set, `factor` is not the ratio between them: 640 x 480 over 800 x 600
        // is 1.25, yet the factor is 5.
        int x, y, placedWidth, placedHeight, factor;
        bool smooth;
        int pictureWidth, pictureHeight, fieldX, fieldY, panelWidth;
        const char* what;
    };
    // Spare width goes to the panel first, up to 320 in these rows, and then to equal margins. At
    // 1x on 1366, 8 + 640 + 8 + 320 + 8 takes 984, and half of the remaining 382 puts the field at
    // 191 + 8 = 199.
    const Case cases[] = {
        {1744, 992, true, 0, 0, 0, 1744, 992, 2, false, 872, 496, 8, 8, 208, "the surround's 2x window"},
        {1920, 1080, true, 0, 0, 0, 1920, 1080, 2, false, 960, 540, 8, 30, 296,
         "1080p fullscreen: 2x fills 92 % of the fit, the panel widens"},
        {1366, 768, true, 0, 0, 0, 1366, 768, 3, true, 882, 496, 8, 8, 218,
         "1366 x 768: 1x would fill 65 %, so it is fitted; at 1.55, 3x leaves each pixel a block"},
        {1366, 768, true, 1, 0, 0, 1366, 768, 1, false, 1366, 768, 199, 144, 320,
         "1x asked on 1366 x 768: whole pixels, the room to a wider panel and the margins"},
        {1366, 768, false, 0, 171, 0, 1024, 768, 3, true, 640, 480, 0, 0, 0, "the frame alone, fitted"},
        {1280, 960, false, ScaleFit, 0, 0, 1280, 960, 2, false, 640, 480, 0, 0, 0,
         "fitted, but the fit is whole: no smoothing"},
        {800, 600, true, 0, 0, 0, 800, 600, 5, true, 640, 480, 0, 0, 0,
         "no room for the surround: the frame alone, fitted, since 1x fills 80 %"},
        {800, 600, true, 1, 80, 60, 640, 480, 1, false, 640, 480, 0, 0, 0, "the same with 1x asked"},
        {3840, 2160, true, 0, 0, 0, 3840, 2160, 4, false, 960, 540, 8, 30, 296, "4K: 4x"},
        {2560, 1440, true, 0, 0, 0, 2560, 1440, 3, true, 881, 496, 8, 8, 217, "1440p: 2x fills 69 %, fitted"},
    };
    for (const Case& c : cases) {
        const FramePlacement p = PlacePicture(c.width, c.height, c.surround, c.scale);
        EXPECT_EQ(p.smooth, c.smooth) << c.what;
        EXPECT_EQ(p.scale, c.factor) << c.what;
        EXPECT_EQ(p.x, c.x) << c.what;
        EXPECT_EQ(p.y, c.y) << c.what;
        EXPECT_EQ(p.width, c.placedWidth) << c.what;
        EXPECT_EQ(p.height, c.placedHeight) << c.what;
        // Asking for the surround does not ensure it: the 800 x 600 rows are too narrow and must
        // fall back to the frame alone.
        EXPECT_EQ(p.picture.surround, c.surround && c.width >= SurroundLeastWidth) << c.what;
        EXPECT_EQ(p.picture.width, c.pictureWidth) << c.what;
        EXPECT_EQ(p.picture.height, c.pictureHeight) << c.what;
        EXPECT_EQ(p.picture.fieldX, c.fieldX) << c.what;
        EXPECT_EQ(p.picture.fieldY, c.fieldY) << c.what;
        EXPECT_EQ(p.picture.panelWidth, c.panelWidth) << c.what;
        if (p.picture.surround) {
            EXPECT_EQ(p.picture.panelX, p.picture.fieldX + ScreenWidth + SurroundBorder) << c.what;
            // An inequality, because centring may leave a margin on the right: at 1x on 1366 the
            // panel and its border end at 847 + 320 + 8 = 1175. In the 872 wide picture they end
            // exactly at its edge.
            EXPECT_LE(p.picture.panelX + p.picture.panelWidth + SurroundBorder, p.picture.width) << c.what;
        }
    }
}

// A GDK_SCALE that is not a positive whole number is passed over, not taken as an answer, so
// Xft.dpi still gets its turn. That is divided by 96 and cut to its whole part, at least 1: 144
// gives 1, 288 gives 3 and 72 gives 1.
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
