// zembrak-screentool: the window tests' eyes on an X display.
//   grab [WINDOW_ID] OUT.png   the window's (or the whole screen's) pixels as a PNG
//   unscale IN.png OUT.png     the 640 x 480 frame inside a picture of it at a whole scale, centred on
//                              black bars; fails unless every pixel of each scaled block and every bar
//                              pixel agree, so it checks the scaling as it undoes it
//   same A.png B.png [ROWS]    whether two pictures hold the same pixels (in their first ROWS rows only,
//                              when given); names the first that differ
//   differ A.png B.png         the box of the pixels in which two pictures of one size differ, as
//                              "LEFT TOP RIGHT BOTTOM" (right and bottom past the last), or "none"
//   lit A.png L T R B          how many pixels inside the box L..R-1, T..B-1 are not black, or "none"
//   bar FRAME.png              the bar's centre column in a frame (the middle of the lit pixels on the
//                              bar's row), or "none"
//   ghost FRAME.png            the centre of the ghost's ball, the middle of its pale blue outline above
//                              the bar's rows, as "X Y", or "none"
//   find BIG.png SMALL.png     where SMALL lies within BIG pixel for pixel, as "LEFT TOP", or fails
//   pointer                    whether the pointer shows where it is now: "shown", or "hidden" when its
//                              picture is wholly transparent
//   crop IN.png X Y W H OUT.png  the box of a picture
//   sharp SHOT.png FRAME.png PW PH FX FY
//                              whether SHOT, a picture of PW x PH pixels fitted to SHOT's size with the
//                              640 x 480 FRAME at (FX, FY) in it, is FRAME scaled sharp: the pixel under each
//                              frame pixel's centre is that pixel, and between two such pixels of a row or a
//                              column at most one pixel is neither
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "replay/PngFile.h"

namespace {

constexpr int FrameWidth = 640, FrameHeight = 480;
// A row through the bar picture, below the ball's lowest line and above the hearts.
constexpr int BarRow = 446;

int Fail(const std::string& why) {
    std::fprintf(stderr, "zembrak-screentool: %s\n", why.c_str());
    return 1;
}

int Grab(const char* windowId, const char* out) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return Fail("cannot open the display");
    const Window window = windowId ? std::strtoul(windowId, nullptr, 0) : DefaultRootWindow(display);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return Fail("no such window");
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return Fail("cannot read the window's pixels");
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(attributes.width) * attributes.height);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x)
            pixels[static_cast<std::size_t>(y) * attributes.width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    std::string error;
    return WritePng(out, pixels.data(), attributes.width, attributes.height, error) ? 0 : Fail(error);
}

int Unscale(const char* in, const char* out) {
    std::vector<std::uint32_t> shot;
    int width = 0, height = 0;
    std::string error;
    if (!ReadPng(in, shot, width, height, error))
        return Fail(error);
    const int scale = std::min(width / FrameWidth, height / FrameHeight);
    if (scale < 1)
        return Fail("the picture is smaller than a frame");
    const int left = (width - FrameWidth * scale) / 2, top = (height - FrameHeight * scale) / 2;
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(FrameWidth) * FrameHeight);
    long wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = shot[static_cast<std::size_t>(y) * width + x];
            const int fx = x - left, fy = y - top;
            if (fx < 0 || fy < 0 || fx >= FrameWidth * scale || fy >= FrameHeight * scale) {
                wrong += p != 0;
                continue;
            }
            std::uint32_t& f = frame[static_cast<std::size_t>(fy / scale) * FrameWidth + fx / scale];
            if (fx % scale == 0 && fy % scale == 0)
                f = p;
            else
                wrong += p != f;
        }
    }
    if (wrong > 0)
        return Fail(std::to_string(wrong) + " pixels break the whole-scale picture (scale " +
                    std::to_string(scale) + ")");
    std::printf("scale %d at %d,%d\n", scale, left, top);
    return WritePng(out, frame.data(), FrameWidth, FrameHeight, error) ? 0 : Fail(error);
}

// Two pictures of one size, read for `same` and `differ`; false with `error` when either cannot be read,
// or `sizesDiffer` when they are not of one size.
bool ReadPair(const char* a, const char* b, std::vector<std::uint32_t>& pa, std::vector<std::uint32_t>& pb,
              int& wa, int& ha, const char* sizesDiffer, std::string& error) {
    int wb = 0, hb = 0;
    if (!ReadPng(a, pa, wa, ha, error) || !ReadPng(b, pb, wb, hb, error))
        return false;
    if (wa != wb || ha != hb) {
        error = sizesDiffer;
        return false;
    }
    return true;
}

int Same(const char* a, const char* b, const char* rows) {
    std::vector<std::uint32_t> pa, pb;
    int wa = 0, ha = 0;
    std::string error;
    if (!ReadPair(a, b, pa, pb, wa, ha, "the sizes differ", error))
        return Fail(error);
    const std::size_t compared =
        rows ? std::min(pa.size(), static_cast<std::size_t>(wa) * std::strtoul(rows, nullptr, 10))
             : pa.size();
    long differ = 0;
    for (std::size_t i = 0; i < compared; ++i) {
        if (pa[i] != pb[i] && differ++ < 3)
            std::fprintf(stderr, "(%zu, %zu): %06x against %06x\n", i % wa, i / wa, pa[i], pb[i]);
    }
    return differ == 0 ? 0 : Fail(std::to_string(differ) + " pixels differ");
}

int Differ(const char* a, const char* b) {
    std::vector<std::uint32_t> pa, pb;
    int wa = 0, ha = 0;
    std::string error;
    if (!ReadPair(a, b, pa, pb, wa, ha, "the pictures differ in size", error))
        return Fail(error);
    int left = wa, top = ha, right = 0, bottom = 0;
    for (int y = 0; y < ha; ++y) {
        for (int x = 0; x < wa; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * wa + x;
            if (pa[i] != pb[i]) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    if (right == 0)
        std::puts("none");
    else
        std::printf("%d %d %d %d\n", left, top, right, bottom);
    return 0;
}

// A 640 x 480 frame, for `bar` and `ghostball`; false with `error` for any other picture.
bool ReadFrame(const char* in, std::vector<std::uint32_t>& frame, std::string& error) {
    int width = 0, height = 0;
    if (!ReadPng(in, frame, width, height, error))
        return false;
    if (width != FrameWidth || height != FrameHeight) {
        error = "not a 640 x 480 frame";
        return false;
    }
    return true;
}

int Bar(const char* in) {
    std::vector<std::uint32_t> frame;
    std::string error;
    if (!ReadFrame(in, frame, error))
        return Fail(error);
    const int width = FrameWidth;
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x) {
        if (frame[static_cast<std::size_t>(BarRow) * width + x] != 0) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    if (first < 0)
        std::puts("none");
    else
        std::printf("%d\n", (first + last + 1) / 2);
    return 0;
}

// The ghost's outlines are drawn in this colour alone, which no picture of the game uses.
constexpr std::uint32_t GhostColour = 0x6E96E6;
// Above the bar's top row, where the ghost's bar outline starts.
constexpr int GhostBallRowsEnd = 440;

int GhostBall(const char* in) {
    std::vector<std::uint32_t> frame;
    std::string error;
    if (!ReadFrame(in, frame, error))
        return Fail(error);
    const int width = FrameWidth;
    int left = width, top = FrameHeight, right = -1, bottom = -1;
    for (int y = 0; y < GhostBallRowsEnd; ++y) {
        for (int x = 0; x < width; ++x) {
            if (frame[static_cast<std::size_t>(y) * width + x] == GhostColour) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        std::puts("none");
    else
        std::printf("%d %d\n", (left + right) / 2, (top + bottom) / 2);
    return 0;
}

int Crop(const char* in, int x, int y, int w, int h, const char* out) {
    std::vector<std::uint32_t> shot;
    int width = 0, height = 0;
    std::string error;
    if (!ReadPng(in, shot, width, height, error))
        return Fail(error);
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width || y + h > height)
        return Fail("the box lies outside the picture");
    std::vector<std::uint32_t> box(static_cast<std::size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column)
            box[static_cast<std::size_t>(row) * w + column] =
                shot[static_cast<std::size_t>(y + row) * width + x + column];
    }
    return WritePng(out, box.data(), w, h, error) ? 0 : Fail(error);
}

int Sharp(const char* shotPath, const char* framePath, int pw, int ph, int fx, int fy) {
    std::vector<std::uint32_t> shot, frame;
    int sw = 0, sh = 0, w = 0, h = 0;
    std::string error;
    if (!ReadPng(shotPath, shot, sw, sh, error) || !ReadPng(framePath, frame, w, h, error))
        return Fail(error);
    if (w != FrameWidth || h != FrameHeight || pw <= 0 || ph <= 0)
        return Fail("not a 640 x 480 frame, or no picture size");
    // The shot's pixel under the centre of picture column or row i.
    std::vector<int> xs(FrameWidth), ys(FrameHeight);
    for (int c = 0; c < FrameWidth; ++c)
        xs[c] = static_cast<int>((2LL * (fx + c) + 1) * sw / (2LL * pw));
    for (int r = 0; r < FrameHeight; ++r)
        ys[r] = static_cast<int>((2LL * (fy + r) + 1) * sh / (2LL * ph));
    const auto at = [&](int x, int y) { return shot[static_cast<std::size_t>(y) * sw + x]; };
    long wrong = 0, between = 0;
    for (int r = 0; r < FrameHeight; ++r) {
        for (int c = 0; c < FrameWidth; ++c) {
            if (at(xs[c], ys[r]) != frame[static_cast<std::size_t>(r) * FrameWidth + c] && wrong++ < 3)
                std::fprintf(stderr, "frame pixel (%d, %d) shows as %06x, not %06x\n", c, r, at(xs[c], ys[r]),
                             frame[static_cast<std::size_t>(r) * FrameWidth + c]);
        }
    }
    // Between two neighbours' centres along a row, then along a column: at most one pixel of neither.
    for (int r = 0; r < FrameHeight; ++r) {
        for (int c = 0; c + 1 < FrameWidth; ++c) {
            int neither = 0;
            for (int x = xs[c] + 1; x < xs[c + 1]; ++x)
                neither += at(x, ys[r]) != at(xs[c], ys[r]) && at(x, ys[r]) != at(xs[c + 1], ys[r]);
            between += neither > 1;
        }
    }
    for (int c = 0; c < FrameWidth; ++c) {
        for (int r = 0; r + 1 < FrameHeight; ++r) {
            int neither = 0;
            for (int y = ys[r] + 1; y < ys[r + 1]; ++y)
                neither += at(xs[c], y) != at(xs[c], ys[r]) && at(xs[c], y) != at(xs[c], ys[r + 1]);
            between += neither > 1;
        }
    }
    if (wrong > 0 || between > 0)
        return Fail(std::to_string(wrong) + " frame pixels lost, " + std::to_string(between) +
                    " places with more than one blended pixel between two");
    std::printf("sharp: the frame fills %d of %d rows\n", ys[FrameHeight - 1] - ys[0] + 1, sh);
    return 0;
}

int Find(const char* big, const char* small) {
    std::vector<std::uint32_t> pb, ps;
    int wb = 0, hb = 0, ws = 0, hs = 0;
    std::string error;
    if (!ReadPng(big, pb, wb, hb, error) || !ReadPng(small, ps, ws, hs, error))
        return Fail(error);
    for (int top = 0; top + hs <= hb; ++top) {
        for (int left = 0; left + ws <= wb; ++left) {
            bool all = true;
            for (int y = 0; y < hs && all; ++y)
                all = std::equal(ps.begin() + static_cast<std::ptrdiff_t>(y) * ws,
                                 ps.begin() + static_cast<std::ptrdiff_t>(y + 1) * ws,
                                 pb.begin() + static_cast<std::ptrdiff_t>(top + y) * wb + left);
            if (all) {
                std::printf("%d %d\n", left, top);
                return 0;
            }
        }
    }
    return Fail(std::string(small) + " is nowhere in " + big);
}

// The X server's own answer: the picture of the cursor it draws now, whichever window set it.
int Pointer() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return Fail("cannot open the display");
    int eventBase = 0, errorBase = 0;
    XFixesCursorImage* cursor =
        XFixesQueryExtension(display, &eventBase, &errorBase) ? XFixesGetCursorImage(display) : nullptr;
    if (!cursor) {
        XCloseDisplay(display);
        return Fail("the display cannot tell its cursor's picture");
    }
    bool visible = false;
    for (int i = 0; i < cursor->width * cursor->height; ++i)
        visible = visible || (cursor->pixels[i] >> 24) != 0;
    XFree(cursor);
    XCloseDisplay(display);
    std::puts(visible ? "shown" : "hidden");
    return 0;
}

} // namespace

int Lit(const char* file, const char* l, const char* t, const char* r, const char* b) {
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    std::string error;
    if (!ReadPng(file, pixels, w, h, error))
        return Fail(error);
    const int left = std::max(0, std::atoi(l)), top = std::max(0, std::atoi(t));
    const int right = std::min(w, std::atoi(r)), bottom = std::min(h, std::atoi(b));
    long lit = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x)
            lit += (pixels[static_cast<std::size_t>(y) * w + x] & 0xFFFFFF) != 0;
    }
    if (lit == 0)
        std::puts("none");
    else
        std::printf("%ld\n", lit);
    return 0;
}

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "grab" && (argc == 3 || argc == 4))
        return Grab(argc == 4 ? argv[2] : nullptr, argv[argc - 1]);
    if (command == "unscale" && argc == 4)
        return Unscale(argv[2], argv[3]);
    if (command == "same" && (argc == 4 || argc == 5))
        return Same(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
    if (command == "differ" && argc == 4)
        return Differ(argv[2], argv[3]);
    if (command == "lit" && argc == 7)
        return Lit(argv[2], argv[3], argv[4], argv[5], argv[6]);
    if (command == "bar" && argc == 3)
        return Bar(argv[2]);
    if (command == "ghost" && argc == 3)
        return GhostBall(argv[2]);
    if (command == "find" && argc == 4)
        return Find(argv[2], argv[3]);
    if (command == "pointer" && argc == 2)
        return Pointer();
    const auto number = [&](int i) { return static_cast<int>(std::strtol(argv[i], nullptr, 10)); };
    if (command == "crop" && argc == 8)
        return Crop(argv[2], number(3), number(4), number(5), number(6), argv[7]);
    if (command == "sharp" && argc == 8)
        return Sharp(argv[2], argv[3], number(4), number(5), number(6), number(7));
    std::fprintf(stderr, "usage: zembrak-screentool grab [WINDOW_ID] OUT.png | unscale IN.png OUT.png | "
                         "same A.png B.png [ROWS] | differ A.png B.png | lit A.png L T R B | bar FRAME.png | "
                         "ghost FRAME.png | find BIG.png SMALL.png | pointer | crop IN.png X Y W H OUT.png | "
                         "sharp SHOT.png FRAME.png PW PH FX FY\n");
    return 2;
}
